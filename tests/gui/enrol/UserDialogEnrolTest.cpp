// "Enroll FP" in the user dialog on the offscreen platform, over a real
// database, with the enrolment dialog on the built skin and the real
// scanner library on a simulated scanner: when the button is open, that an
// enrolled finger is saved with the user, that stored fingerprints go into
// the enrolment and come back, and that a GGM given a new ID keeps the
// fingerprints enrolled for it.

#include "SimulatedFplib.h"

#include "core/app/ProcessState.h"
#include "core/records/TreeRecorders.h"
#include "gui/app/RunModal.h"
#include "gui/enrol/FingerprintEnrollDialog.h"
#include "gui/records/UserDialog.h"
#include "gui/skin/SkinButton.h"
#include "support/WidgetTestStart.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace
{
// The tests open the user dialog over a real database, click its enrol button, act inside the
// nested enrolment dialog and then press OK, so that the result can be read from tUser with plain
// SQL. init() captures a real print of kStoredFinger, which storeUser() writes as an existing
// user's fingerprint, while kNewFinger stands for a finger enrolled during the test. open() sets
// the shared process state before it builds the dialog, and enrolWith() queues the steps for the
// nested dialog before the click that blocks. cleanup() destroys the dialog before the library and
// the database.
constexpr std::uint32_t kStoredFinger = 815;
constexpr std::uint32_t kNewFinger = 4711;

// Ten finger flags, the given slot 1, as 40 bytes, then zeros up to size.
QByteArray flagBytes(int slot, int size = 40)
{
    // Each flag takes four bytes with the low byte first, so slot 3 sets byte 12. The slot must
    // lie between 0 and 9, and size must be at least 40 to hold all ten flags.
    QByteArray bytes(size, '\0');
    bytes[slot * 4] = 1;
    return bytes;
}

QString hex(const QByteArray &bytes)
{
    // Upper case, because SQLite's hex() returns upper case and the tests compare the two as text.
    return QString::fromLatin1(bytes.toHex().toUpper());
}

void clickSkin(FingerprintEnrollDialog &dialog, const char *name)
{
    QTest::mouseClick(dialog.findChild<SkinButton *>(QString::fromLatin1(name)), Qt::LeftButton);
}

QString skinText(FingerprintEnrollDialog &dialog, const char *name)
{
    const auto *item = dialog.findChild<SkinText *>(QString::fromLatin1(name));
    return item ? item->labelText() : QStringLiteral("<missing>");
}
} // namespace

// m_dialog is declared last, so even without cleanup() it would be destroyed before the members it
// was built on.
class UserDialogEnrolTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void anEnrolledFingerIsSavedWithTheUser();
    void storedFingerprintsGoInAndComeBack_data();
    void storedFingerprintsGoInAndComeBack();
    void aGgmGivenANewIdKeepsItsNewFingerprints();

  private:
    template <class T> T *child(const char *name)
    {
        // Gives null when no child has this name and type.
        return m_dialog->findChild<T *>(QString::fromLatin1(name));
    }
    void open(int mode, const QString &clicked, const QString &id = {});
    // Clicks "Enroll FP" and runs the body in the enrolment dialog; a
    // dialog that the body leaves open ends with kLeftOpen.
    void enrolWith(const std::function<void(FingerprintEnrollDialog &)> &body);
    // The user with one stored fingerprint of kStoredFinger in slot 3.
    bool storeUser(int id, int group);
    // Columns are joined with '|' in one string per row. A failed query gives "<failed>", which
    // cannot be mistaken for an empty result.
    QStringList rows(const QString &query)
    {
        return m_db->raw().rows(query).value_or(QStringList{QStringLiteral("<failed>")});
    }

    QTemporaryDir m_settings;
    std::optional<ScopedPrompter> m_prompter;
    std::unique_ptr<TestDatabase> m_db;
    std::optional<SimulatedFplib> m_fplib;
    RecordingSink m_sink;
    CountingTreeView m_tree;
    // One fingerprint in the layout of the fpdata column: a four-byte count followed by the
    // records.
    QByteArray m_storedFpdata;
    std::unique_ptr<UserDialog> m_dialog;
};

void UserDialogEnrolTest::initTestCase()
{
    QVERIFY(m_settings.isValid());
}

void UserDialogEnrolTest::init()
{
    QVERIFY(startWidgetTest(m_prompter, m_db));
    processState().settings.max_fingers_per_user = 1;
    // The view is a member of the test object, so the pointer stays valid for every test.
    processState().tree.view = &m_tree;
    m_fplib.emplace();
    QVERIFY(m_fplib->open());
    setInstallFolder(m_settings.path(), QStringLiteral(VIGILO_PROGRAM_DIR));
    // The group that "[04]  Staff" refers to; it is inserted each time because init() sets up the
    // database anew.
    QVERIFY(m_db->raw().exec(QStringLiteral("insert into tGroup (id, name) values (4, 'Staff')")));
    // The capture leaves kStoredFinger at the scanner, so a test that enrols another finger has to
    // present kNewFinger first.
    const QByteArray record = m_fplib->recordOf(kStoredFinger);
    QCOMPARE(record.size(), 800);
    // The count 1 with its low byte first, then 800 bytes of record: 804 bytes in all, the length
    // the queries below expect.
    m_storedFpdata = QByteArray::fromHex("01000000") + record;
}

void UserDialogEnrolTest::cleanup()
{
    // The dialog goes first, before the scanner library and database that it uses.
    m_dialog.reset();
    m_fplib.reset();
    m_db.reset();
    m_prompter.reset();
    resetProcessState();
}

void UserDialogEnrolTest::open(int mode, const QString &clicked, const QString &id)
{
    // Mode and clicked tree node reach the dialog through the process state and not as arguments,
    // so both are set before it is built.
    processState().dialogMode = mode;
    processState().tree.clicked.self = clicked;
    m_dialog = std::make_unique<UserDialog>(m_sink, id);
}

void UserDialogEnrolTest::enrolWith(const std::function<void(FingerprintEnrollDialog &)> &body)
{
    // Has to be queued before the click, which returns only when the enrolment dialog has closed;
    // the timer fires in that dialog's event loop. Capturing body by reference works because this
    // function is still waiting in the click.
    QTimer::singleShot(0, m_dialog.get(), [this, &body] {
        // The enrolment dialog is found as a child of the user dialog, so it depends on being
        // created with that parent.
        auto *enrolment = m_dialog->findChild<FingerprintEnrollDialog *>();
        QVERIFY(enrolment && enrolment->isVisible());
        body(*enrolment);
        // Also reached when a check inside the body failed, as such a check leaves only the body;
        // without this the click would never return.
        if (enrolment->isVisible())
            enrolment->done(kLeftOpen);
    });
    child<QPushButton>("enrolButton")->click();
}

bool UserDialogEnrolTest::storeUser(int id, int group)
{
    // Blobs are written as X'...' literals from hex text. The name flags are stored with 104
    // bytes, while the dialog saves 40, so a test can tell a rewritten value from an untouched
    // one.
    return m_db->raw().exec(
        QStringLiteral("insert into tUser (id, g_id, fname, lname, validtype, seculevel, fpdata, "
                       "fpimage, fpname) values (%1, %2, 'F', 'L', '1', '0', X'%3', X'00000000', "
                       "X'%4')")
            .arg(id)
            .arg(group)
            .arg(hex(m_storedFpdata), hex(flagBytes(3, 104))));
}

void UserDialogEnrolTest::anEnrolledFingerIsSavedWithTheUser()
{
    open(1, QStringLiteral("[04]  Staff"));
    auto *enrol = child<QPushButton>("enrolButton");
    auto *access = child<QComboBox>("accessTypeCombo");
    QVERIFY(enrol->isEnabled());
    // The second access type closes the enrol button and the first opens it again, without the
    // dialog being reopened.
    access->setCurrentIndex(1);
    QVERIFY(!enrol->isEnabled());
    access->setCurrentIndex(0);
    QVERIFY(enrol->isEnabled());

    // The dialog proposes the ID itself, so it is read here for the header and for the saved row.
    const QString id = child<QLineEdit>("userIdEdit")->text();
    m_fplib->scanner().presentFinger(kNewFinger);
    enrolWith([&id](FingerprintEnrollDialog &dialog) {
        QCOMPARE(skinText(dialog, "TEXT_ID"), QStringLiteral("Fingerprint for %1 (0/1)").arg(id));
        // BUTTON_F2 is slot 1, which is what flagBytes(1) expects in the saved row.
        clickSkin(dialog, "BUTTON_F2");
        QCOMPARE(skinText(dialog, "TEXT_MSG"),
                 QStringLiteral("Fingerprint registration succeeded."));
        clickSkin(dialog, "BUTTON_START");
    });
    // The button shows the new count before anything is saved, so the enrolment has already come
    // back to the user dialog.
    QCOMPARE(enrol->text(), QStringLiteral("Enroll FP  ( 1 )"));
    child<QPushButton>("okButton")->click();
    // There is no where clause, so the check also proves that exactly one user was saved. The
    // length 804 is the count of four bytes plus one record of 800.
    QCOMPARE(rows(QStringLiteral("select id, validtype, length(fpdata), hex(substr(fpdata, 1, 4)), "
                                 "hex(fpname) from tUser")),
             QStringList{QStringLiteral("%1|1|804|01000000|%2").arg(id, hex(flagBytes(1)))});
}

void UserDialogEnrolTest::storedFingerprintsGoInAndComeBack_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("fpname");
    // Accepting the enrolment writes the flags anew in 40 bytes; cancelling it keeps the stored
    // 104 bytes as they were.
    QTest::newRow("Enter: OK") << int(Qt::Key_Return) << hex(flagBytes(3));
    QTest::newRow("Escape: Cancel") << int(Qt::Key_Escape) << hex(flagBytes(3, 104));
}

void UserDialogEnrolTest::storedFingerprintsGoInAndComeBack()
{
    QFETCH(int, key);
    QFETCH(QString, fpname);
    QVERIFY(storeUser(1113, 4));
    // The ID is passed this time, so the dialog opens on the stored user and counts the
    // fingerprint at once.
    open(2, QStringLiteral("[04]  Staff"), QStringLiteral("1113"));
    QCOMPARE(child<QPushButton>("enrolButton")->text(), QStringLiteral("Enroll FP  ( 1 )"));
    enrolWith([key](FingerprintEnrollDialog &dialog) {
        QCOMPARE(skinText(dialog, "TEXT_ID"), QStringLiteral("Fingerprint for 1113 (1/1)"));
        // Slot 3 is BUTTON_F4. The loop covers all skin buttons, so no other one may be checked.
        for (const SkinButton *finger : dialog.skinButtons())
            QCOMPARE(finger->isChecked(), finger->name() == QStringLiteral("BUTTON_F4"));
        QTest::keyClick(&dialog, Qt::Key(key));
    });
    QCOMPARE(child<QPushButton>("enrolButton")->text(), QStringLiteral("Enroll FP  ( 1 )"));
    // OK is pressed in both rows, so even after Escape in the enrolment the user is saved again
    // and has to keep the fingerprint.
    child<QPushButton>("okButton")->click();
    // The fingerprint data has to be identical byte for byte in both rows; only the form of fpname
    // depends on the key.
    QCOMPARE(rows(QStringLiteral("select hex(fpdata), hex(fpname) from tUser where id = 1113")),
             QStringList{QStringLiteral("%1|%2").arg(hex(m_storedFpdata), fpname)});
}

// The new ID's fingerprints are saved under the new ID, and the GGM leaves
// the old one.
void UserDialogEnrolTest::aGgmGivenANewIdKeepsItsNewFingerprints()
{
    QVERIFY(storeUser(1111, 1));
    // Opened on the old ID, with its fingerprint loaded; the new ID is typed afterwards.
    open(12, QStringLiteral("[01]  GGM"), QStringLiteral("1111"));
    auto *id = child<QLineEdit>("userIdEdit");
    id->clear();
    // Typed as key events, so the field reacts as it does to a user.
    QTest::keyClicks(id, QStringLiteral("1122"));
    // Without this, the scanner would still show the finger that init() captured for the old ID.
    m_fplib->scanner().presentFinger(kNewFinger);
    enrolWith([](FingerprintEnrollDialog &dialog) {
        // The fingerprints held were the old ID's.
        QCOMPARE(skinText(dialog, "TEXT_ID"), QStringLiteral("Fingerprint for 1122 (0/1)"));
        // Slot 3 held the old ID's fingerprint, so its button has to be clear under the new one.
        QVERIFY(!dialog.GetButtonCheck(QStringLiteral("BUTTON_F4")));
        clickSkin(dialog, "BUTTON_F2");
        QCOMPARE(skinText(dialog, "TEXT_MSG"),
                 QStringLiteral("Fingerprint registration succeeded."));
        clickSkin(dialog, "BUTTON_START");
    });
    QCOMPARE(child<QPushButton>("enrolButton")->text(), QStringLiteral("Enroll FP  ( 1 )"));
    child<QPushButton>("okButton")->click();
    // The whole table is read, so a row left behind under 1111 would appear here and fail the
    // check.
    QCOMPARE(rows(QStringLiteral("select id, g_id, length(fpdata), hex(substr(fpdata, 1, 4)), "
                                 "hex(fpname) from tUser")),
             QStringList{QStringLiteral("1122|1|804|01000000|%1").arg(hex(flagBytes(1)))});
    // Old and new data have the same length and count, so only comparing the bytes shows that the
    // new finger replaced the stored one.
    QVERIFY(rows(QStringLiteral("select hex(fpdata) from tUser")) !=
            QStringList{hex(m_storedFpdata)});
}

// The dialogs are widgets, so the test needs the full application object that this macro creates.
QTEST_MAIN(UserDialogEnrolTest)
#include "UserDialogEnrolTest.moc"
