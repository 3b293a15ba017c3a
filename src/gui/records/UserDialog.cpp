/*
 * Edits one user through fields and saves the result with SaveUser on OK. m_record keeps the
 * record as loaded or newly made; collect() copies it and lays the fields over it, so values
 * without a field, such as the fingerprint data, are carried along. The constructor builds the
 * widgets, fills the access types and loads the record last, because loading selects entries in
 * those lists. m_loadedId is the ID the dialog opened with and m_enrolledFor the one fingerprints
 * were last taken for; onEnrol() compares the ID field with them.
 */
#include "gui/records/UserDialog.h"

#include "core/app/ProcessState.h"
#include "core/enrol/StoredFingerprints.h"
#include "core/records/CardReading.h"
#include "core/records/UserIds.h"
#include "core/records/UserSave.h"
#include "core/records/UserTable.h"
#include "gui/enrol/FingerprintEnrollDialog.h"
#include "gui/records/IdLineEdit.h"
#include "gui/ui/OkCancelButtons.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// The position matters: addLevels() numbers the entries from it, and onEnrol() passes the chosen
// index on.
const char *const kLevels[] = {"Lowest",       "Lower", "Low",    "Below Normal", "Normal",
                               "Above Normal", "High",  "Higher", "Highest"};
// An index and not the shown number: item 4 of the registration list reads "5 : Normal".
constexpr int kNormalRegLevel = 4;

QLineEdit *textField(const QString &objectName, int maxLength, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setMaxLength(maxLength);
    return edit;
}

QComboBox *dropDown(const QString &objectName, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(objectName);
    return list;
}

QPushButton *button(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *push = new QPushButton(text, parent);
    push->setObjectName(objectName);
    return push;
}

// "1 : Lowest" to "9 : Highest", after "0 : Default" when asked.
void addLevels(QComboBox *list, bool withDefault)
{
    if (withDefault)
        list->addItem(QStringLiteral("0 : Default"));
    // Without the default entry an item's index is one below its number; with it, index and number
    // are equal.
    int number = 1;
    for (const char *level : kLevels)
        list->addItem(QStringLiteral("%1 : %2").arg(number++).arg(QLatin1String(level)));
}

// Turns the -1 of a list without a choice into no value.
std::optional<int> chosen(const QComboBox *list)
{
    return list->currentIndex() >= 0 ? std::optional<int>(list->currentIndex()) : std::nullopt;
}

} // namespace

// Each initialiser after m_kind reads a member set before it, so the class has to declare m_kind,
// m_group and m_listGroup in this order. m_listGroup keeps the group the dialog was opened for,
// while loadRecord() may replace m_group.
UserDialog::UserDialog(TreeCommandSink &sink, const QString &idToLoad, QWidget *parent)
    : QDialog(parent), m_sink(sink), m_kind(UserDialogKindOf(processState().dialogMode)),
      m_group(UserDialogGroup(m_kind, processState().tree.clicked.self)), m_listGroup(m_group)
{
    setObjectName(QStringLiteral("userDialog"));
    setWindowTitle(UserDialogTitle(m_kind));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buildWidgets();

    // The positions count: applyAccessTypeRule() takes index 0 for Fingerprint and index 1 for
    // Card.
    m_accessType->addItem(QStringLiteral("Fingerprint"));
    if (CardAccessAllowed(m_listGroup))
        m_accessType->addItem(QStringLiteral("Card"));
    m_accessType->setCurrentIndex(0);
    // Called once by hand, because the signal is connected only afterwards.
    applyAccessTypeRule();
    connect(m_accessType, &QComboBox::currentIndexChanged, this, &UserDialog::applyAccessTypeRule);

    if (IsAddKind(m_kind))
        startNewRecord();
    else
        loadRecord(idToLoad);
    // Only the GGM's ID can change once stored.
    m_id->setEnabled(m_kind != UserDialogKind::ModifyUser);
    m_cancel->setEnabled(m_kind != UserDialogKind::AddGgm);
}

void UserDialog::buildWidgets()
{
    m_id = new IdLineEdit(kUserIdDigits, this);
    m_id->setObjectName(QStringLiteral("userIdEdit"));
    m_firstName = textField(QStringLiteral("firstNameEdit"), kUserNameLength, this);
    m_lastName = textField(QStringLiteral("lastNameEdit"), kUserNameLength, this);
    m_accessType = dropDown(QStringLiteral("accessTypeCombo"), this);
    m_regLevel = dropDown(QStringLiteral("regLevelCombo"), this);
    addLevels(m_regLevel, false);
    m_regLevel->setCurrentIndex(kNormalRegLevel);
    m_matchingLevel = dropDown(QStringLiteral("matchingLevelCombo"), this);
    addLevels(m_matchingLevel, true);
    m_matchingLevel->setCurrentIndex(0);

    // Made without a text; showEnrolledCount() sets it once there is a record to count in.
    m_enrol = button(QString(), QStringLiteral("enrolButton"), this);
    connect(m_enrol, &QPushButton::clicked, this, &UserDialog::onEnrol);
    auto *card = new QGroupBox(QStringLiteral("Card"), this);
    card->setObjectName(QStringLiteral("cardGroup"));
    // The stored card number holds at most 14 characters; longer input,
    // typed, pasted or read, is cut there.
    m_cardNumber = textField(QStringLiteral("cardNumberEdit"), kCardNumberLength, card);
    m_regCard = button(QStringLiteral("Reg Card"), QStringLiteral("regCardButton"), card);
    connect(m_regCard, &QPushButton::clicked, this, &UserDialog::onRegCard);
    auto *cardRow = new QHBoxLayout(card);
    cardRow->addWidget(m_cardNumber, 1);
    cardRow->addWidget(m_regCard);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("User ID*"), m_id);
    fields->addRow(QStringLiteral("First Name"), m_firstName);
    fields->addRow(QStringLiteral("Last Name"), m_lastName);
    fields->addRow(QStringLiteral("Validtype"), m_accessType);
    fields->addRow(QStringLiteral("Reg. Level"), m_regLevel);
    fields->addRow(QStringLiteral("Matching Level"), m_matchingLevel);
    fields->addRow(QString(), m_enrol);

    QDialogButtonBox *buttons = makeOkCancelButtons(this, &UserDialog::onOk);
    // Found by its object name, which must match the one makeOkCancelButtons() gives, as the
    // constructor uses the pointer without a check.
    m_cancel = buttons->findChild<QPushButton *>(QStringLiteral("cancelButton"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(card);
    layout->addWidget(buttons);
    // Ties the dialog to the size its layout asks for: it cannot be resized by hand and adapts
    // when a button gets a longer text.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void UserDialog::startNewRecord()
{
    m_record = NewUserRecord();
    // Without a proposal the ID field stays empty and m_loadedId keeps its value.
    if (const std::optional<int> proposed = ProposeUserId()) {
        // The proposed ID counts as the loaded one, so onEnrol() notices when another has been
        // typed over it.
        m_loadedId = *proposed;
        m_id->setText(UserIdText(*proposed));
    }
    showEnrolledCount();
}

// A user that is not found leaves the fields as they are.
void UserDialog::loadRecord(const QString &idText)
{
    // A text that is not a number becomes 0, and user 0 is then looked for.
    const std::optional<UserRecord> loaded = LoadUser(idText.toInt());
    if (!loaded)
        return;
    m_record = *loaded;
    m_loadedId = loaded->id;
    // collect() writes this group back, so saving keeps the user in the stored group even if
    // another one was clicked.
    m_group = loaded->g_id;
    m_id->setText(UserIdText(loaded->id));
    m_firstName->setText(loaded->fname);
    m_lastName->setText(loaded->lname);
    m_cardNumber->setText(loaded->cardnum);
    // A stored level that the list does not offer gives no index. The list then has no choice and
    // shows the stored code as its placeholder.
    const std::optional<int> level = MatchingLevelIndex(loaded->seculevel);
    m_matchingLevel->setPlaceholderText(loaded->seculevel);
    m_matchingLevel->setCurrentIndex(level.value_or(-1));
    // Uses m_listGroup and not the group just loaded, because that is the group the list was
    // filled for.
    const std::optional<int> access = AccessTypeIndex(loaded->validtype, m_listGroup);
    m_accessType->setPlaceholderText(UnofferedAccessTypeText(loaded->validtype));
    m_accessType->setCurrentIndex(access.value_or(-1));
    // Needed in addition to the signal, which stays silent when the index was 0 and is 0 again.
    applyAccessTypeRule();
    showEnrolledCount();
}

// Fingerprint opens the levels, Card the card number; with no type chosen
// (a stored code the list does not offer) all of them stay closed.
void UserDialog::applyAccessTypeRule()
{
    const int index = m_accessType->currentIndex();
    m_regLevel->setEnabled(index == 0);
    m_matchingLevel->setEnabled(index == 0);
    m_enrol->setEnabled(index == 0);
    m_cardNumber->setEnabled(index == 1);
    m_regCard->setEnabled(index == 1);
}

void UserDialog::showEnrolledCount()
{
    m_enrol->setText(
        QStringLiteral("Enroll FP  ( %1 )").arg(EnrolledFingerprintCount(m_record.fpdata)));
}

void UserDialog::onEnrol()
{
    // Loaded as 12 and retyped as 15, the IDs differ and the fingerprints in m_record are dropped.
    // Once an enrolment for 15 is accepted, 15 is the ID to compare with.
    const int id = m_id->text().toInt();
    // Another person than the one the fingerprints were taken from.
    if (id != m_enrolledFor.value_or(m_loadedId))
        DiscardFingerprints(m_record);
    EnrolmentInputs inputs;
    inputs.userIdText = m_id->text();
    inputs.group = m_group;
    // The index is passed and not the shown number: "5 : Normal" gives 4.
    inputs.registrationLevel = m_regLevel->currentIndex();
    inputs.maximumFingers = processState().settings.max_fingers_per_user;
    // Comes after the discard, so that another person's enrolment does not start from the former
    // fingerprints.
    TakeStoredFingerprints(inputs, m_record);
    // The inputs are moved into the dialog and must not be used after this line.
    FingerprintEnrollDialog enrolment(std::move(inputs), this);
    if (enrolment.exec() == QDialog::Accepted) {
        StoreEnrolledFingerprints(m_record, enrolment.outputs());
        m_enrolledFor = id;
    }
    // Done after a cancelled enrolment too, since the discard above may already have changed the
    // count.
    showEnrolledCount();
}

// The read blocks this thread for at most the reader's card wait; the wait
// cursor is gone before a device condition's message shows.
void UserDialog::onRegCard()
{
    m_cardNumber->setText(QStringLiteral("Reading..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CardSerialRead read = ReadCardSerial();
    QApplication::restoreOverrideCursor();
    const CardReading reading = TakeCardRead(read);
    // Replaces "Reading..." whether or not the read succeeded, so that text cannot be saved as a
    // card number.
    m_cardNumber->setText(reading.cardNumber);
    if (!reading.deviceCondition)
        m_regCard->setText(QStringLiteral("Cardnumber"));
}

UserRecord UserDialog::collect() const
{
    UserRecord record = m_record;
    // An ID text that is empty or not a number becomes 0 here; onOk() hands SaveUser the text
    // itself as well.
    record.id = m_id->text().toInt();
    record.fname = m_firstName->text();
    record.lname = m_lastName->text();
    // The stored code goes along with the choice, because the list has no choice for a code it
    // does not offer. The matching level below works the same way.
    record.validtype = AccessTypeCode(chosen(m_accessType), m_record.validtype);
    record.seculevel = MatchingLevelCode(chosen(m_matchingLevel), m_record.seculevel);
    record.cardnum = m_cardNumber->text();
    record.g_id = m_group;
    return record;
}

void UserDialog::onOk()
{
    // Passes the ID from the field together with the one the dialog opened with, as the two can
    // differ where the field is open.
    if (SaveUser(m_kind, m_id->text(), collect(), m_loadedId, &m_sink) != SaveOutcome::Invalid)
        accept();
}

// Escape and the window's close button end here as well, so disabling Cancel alone would not keep
// the dialog open while the GGM is added.
void UserDialog::reject()
{
    if (m_kind != UserDialogKind::AddGgm)
        QDialog::reject();
}
