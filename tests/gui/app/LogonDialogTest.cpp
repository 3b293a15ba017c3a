// The logon dialog on the offscreen platform, over a real database.

#include "RunModal.h"

#include "core/app/FacilitySave.h"
#include "core/app/ProcessState.h"
#include "core/db/EditRights.h"
#include "gui/app/LogonDialog.h"
#include "support/OdbcSandbox.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"
#include "support/WidgetTestStart.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

namespace
{
// Mixed case and exactly 20 characters long, so that lower-casing it or cutting it to 19 gives a
// different password; the wrong-password test depends on both.
const QString kPassword = QStringLiteral("ABCDEFGHIJklmnop1234"); // 20 characters
} // namespace

// Each test starts from init with edit rights at 0. Tests that need a password to match call
// createFacility before they build the dialog.
class LogonDialogTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheLogonForm();
    void aWrongPasswordSaysSoAndTheRightOneLogsOn();
    void withoutAFacilityRowOkDoesNothing();
    void cancelClosesWithoutLoggingOn();

  private:
    void createFacility();
    template <typename T> T *child(const QDialog &dialog, const char *name)
    {
        // findChild gives null unless both the object name and the widget type match, so the names
        // set in the dialog are part of what these tests depend on.
        return dialog.findChild<T *>(QString::fromLatin1(name));
    }

    std::unique_ptr<TestDatabase> m_db;
    std::optional<ScopedPrompter> m_prompter;
};

void LogonDialogTest::initTestCase()
{
    OdbcSandbox::instance(); // before the first ODBC call of the process
}

void LogonDialogTest::init()
{
    // m_db is read for the failure message, so startWidgetTest has to leave a database object in
    // it even when it returns false.
    QVERIFY2(startWidgetTest(m_prompter, m_db), qPrintable(m_db->error()));
    processState().editRights = 0; // as start-up leaves them before the logon
}

void LogonDialogTest::cleanup()
{
    // QtTest calls cleanup after a failed test as well, so no database or prompter carries over
    // into the next init.
    m_db.reset();
    m_prompter.reset();
}

void LogonDialogTest::createFacility()
{
    // The rights are raised for the save alone and dropped to 0 again, so a later value of All can
    // only come from the logon.
    processState().editRights = EditRights::All;
    QCOMPARE(SaveFacility(4, QStringLiteral("Tower"), kPassword, kPassword),
             FacilitySaveOutcome::Written);
    processState().editRights = 0;
}

void LogonDialogTest::showsTheLogonForm()
{
    LogonDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("GGM Log On"));
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(dialog.palette().color(QPalette::Window), QColor(250, 250, 250));
    QVERIFY(!dialog.windowIcon().isNull());
    QVERIFY(!child<QLabel>(dialog, "logonBanner")->pixmap().isNull());
    QVERIFY(!child<QLabel>(dialog, "logonIcon")->pixmap().isNull());
    QCOMPARE(child<QLineEdit>(dialog, "passwordEdit")->echoMode(), QLineEdit::Password);
    auto *adminId = child<QLineEdit>(dialog, "adminIdEdit");
    // The dialog is never shown in this test, so isVisible would be false for every child;
    // isHidden is true only for a widget hidden in its own right.
    QVERIFY(adminId->isHidden() && !adminId->isEnabled());
    auto *status = child<QLineEdit>(dialog, "statusLine");
    QCOMPARE(status->text(), QStringLiteral("Input password"));
    QVERIFY(status->isReadOnly());
    // The mask strips the vertical part of the alignment, which a line edit also carries and which
    // would spoil a plain comparison.
    QCOMPARE(status->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(child<QPushButton>(dialog, "okButton")->text(), QStringLiteral("&OK"));
    QCOMPARE(child<QPushButton>(dialog, "cancelButton")->text(), QStringLiteral("&Cancel"));
}

void LogonDialogTest::aWrongPasswordSaysSoAndTheRightOneLogsOn()
{
    createFacility();
    LogonDialog dialog;
    auto *password = child<QLineEdit>(dialog, "passwordEdit");
    auto *status = child<QLineEdit>(dialog, "statusLine");
    auto *ok = child<QPushButton>(dialog, "okButton");
    // A failed check inside the lambda returns from the lambda only, so the checks after runModal
    // still run.
    const int result = runModal(dialog, [&] {
        // The first wrong password differs only in case, the second only in lacking the final 4,
        // so neither a case-blind nor a prefix comparison would pass.
        for (const QString &wrong : {kPassword.toLower(), kPassword.left(19)}) {
            // keyClicks adds to the text already there, and a failed attempt leaves its text in
            // the field.
            password->clear();
            QTest::keyClicks(password, wrong);
            ok->click();
            QVERIFY(dialog.isVisible());
            QCOMPARE(status->text(), QStringLiteral("Log on Failure"));
            QCOMPARE(password->text(), wrong);
            QVERIFY(!processState().loggedOn);
        }
        password->clear();
        QTest::keyClicks(password, kPassword);
        // The wrong attempts click OK; this one presses Return in the field, which covers the
        // keyboard route to the same logon.
        QTest::keyClick(password, Qt::Key_Return);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(processState().loggedOn);
    QCOMPARE(processState().editRights, EditRights::All);
    QVERIFY(m_prompter->get().prompts().isEmpty());
}

void LogonDialogTest::withoutAFacilityRowOkDoesNothing()
{
    LogonDialog dialog;
    const int result = runModal(dialog, [&] {
        child<QPushButton>(dialog, "okButton")->click();
        QVERIFY(dialog.isVisible());
    });
    // The click neither accepted nor rejected the dialog, and the status line keeps its opening
    // text instead of reporting a failure.
    QCOMPARE(result, kLeftOpen);
    QCOMPARE(child<QLineEdit>(dialog, "statusLine")->text(), QStringLiteral("Input password"));
    QVERIFY(m_prompter->get().prompts().isEmpty());
}

void LogonDialogTest::cancelClosesWithoutLoggingOn()
{
    createFacility();
    LogonDialog dialog;
    const int result = runModal(dialog, [&] {
        // The right password is typed before Cancel, so rights still at 0 show that Cancel never
        // tried it.
        QTest::keyClicks(child<QLineEdit>(dialog, "passwordEdit"), kPassword);
        child<QPushButton>(dialog, "cancelButton")->click();
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(!processState().loggedOn);
    QCOMPARE(processState().editRights, 0);
}

QTEST_MAIN(LogonDialogTest)
#include "LogonDialogTest.moc"
