// The facility dialog on the offscreen platform, over a real database.

#include "RunModal.h"

#include "core/app/PasswordHash.h"
#include "core/app/ProcessState.h"
#include "core/db/EditRights.h"
#include "gui/app/FacilityDialog.h"
#include "gui/tree/CLeftView.h"
#include "support/OdbcSandbox.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"
#include "support/WidgetTestStart.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

namespace
{
// Exactly 20 characters, the length limit of the dialog's three fields: as a password it fills the
// field, and any text typed after it is dropped.
const QString kTwenty = QStringLiteral("ABCDEFGHIJklmnop1234");
} // namespace

// Drives FacilityDialog the way a user would and checks what ends up in tFacility. The mode
// travels through processState().dialogMode: 1 and 4 give the create title, 2 the modify title.
// Most cases go through run(), which builds a dialog, types and clicks, and then read the table
// back with row(), on the test database's raw() access. Messages are collected by the prompter, so
// a case can also prove that none was shown. Database and prompter are renewed for each case, so
// no row carries over.
class FacilityDialogTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void titleFollowsTheDialogMode_data();
    void titleFollowsTheDialogMode();
    void createdNameComesBackUnchangedAndThePasswordNever();
    void modifyingWithEmptyPasswordFieldsKeepsTheStoredHash();
    void editFacilityThenCancelOnlyClosesTheDialog();
    void editFacilityRenamesTheTreeRoot();
    void messagesKeepTheDialogOpenUntilTheInputIsRight();

  private:
    // Opens the dialog in the mode, fills the fields that are given and
    // presses the button; returns the dialog's result.
    int run(int mode, const QString &button, const std::optional<QString> &name,
            const QString &password = {}, const QString &confirm = {});
    // The columns of tFacility row 1, joined with '|'.
    QString row(const QString &columns);

    std::unique_ptr<TestDatabase> m_db;
    std::optional<ScopedPrompter> m_prompter;
};

void FacilityDialogTest::initTestCase()
{
    OdbcSandbox::instance(); // before the first ODBC call of the process
}

void FacilityDialogTest::init()
{
    QVERIFY2(startWidgetTest(m_prompter, m_db), qPrintable(m_db->error())); // all edit rights, as after the logon
}

// The database goes first, while the prompter is still in place.
void FacilityDialogTest::cleanup()
{
    m_db.reset();
    m_prompter.reset();
}

int FacilityDialogTest::run(int mode, const QString &button, const std::optional<QString> &name,
                            const QString &password, const QString &confirm)
{
    // Set before the dialog is constructed, because the title and the preset name are already
    // settled when the constructor returns. The value is process-wide and stays after the run, so
    // each caller passes its own mode.
    processState().dialogMode = mode;
    FacilityDialog dialog;
    return runModal(dialog, [&] {
        // In mode 2 the field opens with the stored name, so it is cleared before typing;
        // otherwise "North Tower" could be joined to the old "Tower". Without a name the field
        // keeps what the dialog put there.
        if (name) {
            auto *nameEdit = dialog.findChild<QLineEdit *>(QStringLiteral("facilityNameEdit"));
            nameEdit->clear();
            QTest::keyClicks(nameEdit, *name);
        }
        // An empty string types nothing, so the default arguments leave both password fields as
        // the dialog opened them.
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("passwordEdit")), password);
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("confirmEdit")), confirm);
        dialog.findChild<QPushButton *>(button)->click();
    });
}

QString FacilityDialogTest::row(const QString &columns)
{
    // Several columns come back as one string: "name, pwd" gives "North Tower|" followed by the
    // hash. A failed query and a missing row both end as "<no row>".
    const std::optional<QStringList> rows =
        m_db->raw().rows(QStringLiteral("select %1 from tFacility where id = 1").arg(columns));
    return rows && !rows->isEmpty() ? rows->first() : QStringLiteral("<no row>");
}

void FacilityDialogTest::titleFollowsTheDialogMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::newRow("add") << 1 << QStringLiteral("Create Facility");
    QTest::newRow("modify") << 2 << QStringLiteral("Modify Facility");
    QTest::newRow("first run") << 4 << QStringLiteral("Create Facility");
}

void FacilityDialogTest::titleFollowsTheDialogMode()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    processState().dialogMode = mode;
    FacilityDialog dialog;
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.findChild<QGroupBox *>(QStringLiteral("facilityGroup"))->title(),
             QStringLiteral("Facility"));
    QCOMPARE(dialog.palette().color(QPalette::Window), QColor(250, 250, 250));
    for (const char *name : {"facilityNameEdit", "passwordEdit", "confirmEdit"}) {
        auto *edit = dialog.findChild<QLineEdit *>(QString::fromLatin1(name));
        QCOMPARE(edit->maxLength(), 20);
        // Both sides are bool: strcmp gives 0 for the name field alone, so that one must show its
        // text and the other two must hide it.
        QCOMPARE(edit->echoMode() == QLineEdit::Password,
                 std::strcmp(name, "facilityNameEdit") != 0);
    }
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("okButton"))->text(),
             QStringLiteral("OK"));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("cancelButton"))->text(),
             QStringLiteral("Cancel"));
}

void FacilityDialogTest::createdNameComesBackUnchangedAndThePasswordNever()
{
    // 16 characters, so the limit does not touch it. The percent signs would be changed if the
    // name passed through printf-style formatting on its way into the table or back.
    const QString name = QStringLiteral("100% Tower %s %d");
    // Typing beyond the limit keeps the first 20 characters.
    QCOMPARE(run(4, QStringLiteral("okButton"), name, kTwenty + QStringLiteral("XYZ"),
                 kTwenty + QStringLiteral("XYZ")),
             int(QDialog::Accepted));
    QCOMPARE(row(QStringLiteral("name")), name);
    // 23 characters were typed, but the hash must match the first 20: the "XYZ" never reached it.
    QCOMPARE(VerifyPassword(row(QStringLiteral("pwd")).toStdString(), kTwenty), PasswordMatch::Yes);

    processState().dialogMode = 2;
    FacilityDialog again;
    QCOMPARE(again.findChild<QLineEdit *>(QStringLiteral("facilityNameEdit"))->text(), name);
    QVERIFY(again.findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->text().isEmpty());
    QVERIFY(again.findChild<QLineEdit *>(QStringLiteral("confirmEdit"))->text().isEmpty());
    QVERIFY(m_prompter->get().prompts().isEmpty());
}

void FacilityDialogTest::modifyingWithEmptyPasswordFieldsKeepsTheStoredHash()
{
    QCOMPARE(run(4, QStringLiteral("okButton"), QStringLiteral("Tower"), kTwenty, kTwenty),
             int(QDialog::Accepted));
    // Kept as stored text, so that even a new hash of the same password would count as a change
    // below.
    const QString hash = row(QStringLiteral("pwd"));
    QCOMPARE(run(2, QStringLiteral("okButton"), QStringLiteral("North Tower")),
             int(QDialog::Accepted));
    QCOMPARE(row(QStringLiteral("name, pwd")), QStringLiteral("North Tower|") + hash);
}

void FacilityDialogTest::editFacilityThenCancelOnlyClosesTheDialog()
{
    // "kept" is no real hash; it only has to come back unaltered.
    QVERIFY(m_db->raw().exec(
        QStringLiteral("insert into tFacility (id, name, pwd) values (1, 'Tower', 'kept')")));
    // The input is valid, a new name and two equal passwords, so Cancel alone is what keeps it out
    // of the table.
    QCOMPARE(run(2, QStringLiteral("cancelButton"), QStringLiteral("Other"), QStringLiteral("a"),
                 QStringLiteral("a")),
             int(QDialog::Rejected));
    QCOMPARE(row(QStringLiteral("name, pwd")), QStringLiteral("Tower|kept"));
    QVERIFY(m_prompter->get().prompts().isEmpty());
}

void FacilityDialogTest::editFacilityRenamesTheTreeRoot()
{
    QVERIFY(m_db->raw().exec(
        QStringLiteral("insert into tFacility (id, name, pwd) values (1, 'Tower', 'kept')")));
    CLeftView tree;
    tree.BuildTree();
    QCOMPARE(tree.topLevelItem(0)->text(0), QStringLiteral("Tower"));
    QCOMPARE(run(2, QStringLiteral("okButton"), QStringLiteral("North Tower")),
             int(QDialog::Accepted));
    // The test does not rebuild the tree after the dialog, so the new label must come from
    // accepting it.
    QCOMPARE(tree.topLevelItem(0)->text(0), QStringLiteral("North Tower"));
}

void FacilityDialogTest::messagesKeepTheDialogOpenUntilTheInputIsRight()
{
    processState().dialogMode = 4;
    FacilityDialog dialog;
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("facilityNameEdit"));
    auto *password = dialog.findChild<QLineEdit *>(QStringLiteral("passwordEdit"));
    auto *confirm = dialog.findChild<QLineEdit *>(QStringLiteral("confirmEdit"));
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("okButton"));
    // Three clicks in one modal session, which run() cannot do. A failed check in here leaves the
    // lambda, not the test function.
    const int result = runModal(dialog, [&] {
        // The passwords agree, so the missing name is the only thing to complain about.
        QTest::keyClicks(password, QStringLiteral("secret"));
        QTest::keyClicks(confirm, QStringLiteral("secret"));
        ok->click();
        QVERIFY(dialog.isVisible());
        QTest::keyClicks(name, QStringLiteral("Tower"));
        // Differs from the password in the case of one letter only, so the comparison must be
        // case-sensitive.
        confirm->setText(QStringLiteral("Secret"));
        ok->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(row(QStringLiteral("name")), QStringLiteral("<no row>"));
        // The password itself is not typed again: it must have survived both messages.
        confirm->setText(QStringLiteral("secret"));
        ok->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // Two refused clicks, two messages in that order; the third click adds none.
    QCOMPARE(m_prompter->get().texts(), QStringList({QStringLiteral("Name is mandatory!"),
                                                     QStringLiteral("Password Checking Error!")}));
    QCOMPARE(row(QStringLiteral("name")), QStringLiteral("Tower"));
}

QTEST_MAIN(FacilityDialogTest)
#include "FacilityDialogTest.moc"
