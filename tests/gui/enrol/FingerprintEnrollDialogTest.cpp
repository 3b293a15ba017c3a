// The enrolment dialog on the offscreen platform with the built skin, the
// real scanner library on a simulated scanner (real extraction and
// matching) and a real database for the fingerprint list: what it shows
// when it opens, one finger enrolled and returned, one enrolled from a small
// sensor through libfprint, a print of another user refused, the ways a capture is ended, and the
// bare dialog without a skin.

#include "SimulatedFplib.h"
#include "VirtualFplib.h"

#include "core/app/ProcessState.h"
#include "core/enrol/StoredFingerprints.h"
#include "core/records/UserTable.h"
#include "gui/app/RunModal.h"
#include "gui/enrol/FingerprintEnrollDialog.h"
#include "gui/skin/SkinButton.h"
#include "support/WidgetTestStart.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace
{
// Each test drives the enrolment dialog through its skin buttons, with a synthetic finger at a
// simulated scanner, and reads back the skin texts, the image panes and the dialog's outputs.
// init() builds the prompter, database, scanner library and install folder anew for each row, and
// cleanup() takes them down with the dialog first. Tests that need the modal loop pass their steps
// to runModal(), whose return value tells how the dialog ended. A click on a finger button runs
// the whole capture before it returns, so checks can follow it directly, while anything meant to
// happen during a capture has to be queued beforehand.
constexpr std::uint32_t kFinger = 4711;

// What a test does to the dialog while a capture runs.
using Trigger = std::function<void(FingerprintEnrollDialog &)>;

// The maximum becomes the second number in the header, so the default of 1 gives "(0/1)" before
// and "(1/1)" after an enrolment.
EnrolmentInputs inputsFor(const QString &userIdText, int maximumFingers = 1)
{
    EnrolmentInputs inputs;
    inputs.userIdText = userIdText;
    inputs.group = 4;
    inputs.registrationLevel = 4;
    inputs.maximumFingers = maximumFingers;
    return inputs;
}

// How many pixels of the widget show exactly this colour.
int pixelsOf(QWidget *widget, const QColor &colour)
{
    // grab() renders the widget into a pixmap, so the count does not depend on a real screen.
    const QImage shown = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            count += shown.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
    // Only exact matches of red, green and blue count; rgb() leaves the alpha channel out of the
    // comparison.
    return count;
}
} // namespace

// Members that depend on one another are held in optional or unique_ptr, so that init() can build
// them and cleanup() can destroy them in a chosen order for each row. The two temporary folders
// last for the whole run.
class FingerprintEnrollDialogTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensWithTheSkin_data();
    void opensWithTheSkin();
    void enrolsOneFinger();
    void enrolsFromASmallSensor();
    void refusesAPrintOfAnotherUser_data();
    void refusesAPrintOfAnotherUser();
    void aCaptureEndsAsAsked_data();
    void aCaptureEndsAsAsked();
    void withoutTheSkinEscapeCloses();

  private:
    // The reference is valid until m_dialog is reset.
    FingerprintEnrollDialog &makeDialog(EnrolmentInputs inputs);
    SkinButton *button(const QString &name) { return m_dialog->findChild<SkinButton *>(name); }
    QString text(const QString &name)
    {
        // A missing item gives a text that no expectation equals, so the comparison fails with a
        // readable message instead of a null access.
        const auto *item = m_dialog->findChild<SkinText *>(name);
        return item ? item->labelText() : QStringLiteral("<missing>");
    }
    // The click is delivered synchronously: when a finger button starts a capture, this returns
    // after the capture has ended.
    void click(const QString &name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    QTemporaryDir m_settings;
    // Stays empty, so a dialog pointed at it finds no skin.
    QTemporaryDir m_emptyInstall;
    std::optional<ScopedPrompter> m_prompter;
    std::unique_ptr<TestDatabase> m_db;
    std::optional<SimulatedFplib> m_fplib;
    std::unique_ptr<FingerprintEnrollDialog> m_dialog;
};

void FingerprintEnrollDialogTest::initTestCase()
{
    QVERIFY(m_settings.isValid() && m_emptyInstall.isValid());
}

void FingerprintEnrollDialogTest::init()
{
    QVERIFY(startWidgetTest(m_prompter, m_db));
    processState().settings.max_fingers_per_user = 1;
    m_fplib.emplace();
    // A check that fails in init() makes Qt Test skip the test function, so no test runs on a
    // closed library.
    QVERIFY(m_fplib->open());
    // Set for each test and not once, because withoutTheSkinEscapeCloses() points the same
    // process-wide setting at the empty folder.
    setInstallFolder(m_settings.path(), QStringLiteral(VIGILO_PROGRAM_DIR));
}

void FingerprintEnrollDialogTest::cleanup()
{
    // The dialog goes first, while the library and the database it works with still exist. Qt Test
    // also calls this after a failed test, and resetting an empty member does nothing.
    m_dialog.reset();
    m_fplib.reset();
    m_db.reset();
    m_prompter.reset();
    resetProcessState();
}

FingerprintEnrollDialog &FingerprintEnrollDialogTest::makeDialog(EnrolmentInputs inputs)
{
    m_dialog = std::make_unique<FingerprintEnrollDialog>(std::move(inputs));
    return *m_dialog;
}

void FingerprintEnrollDialogTest::opensWithTheSkin_data()
{
    // The slot counts from 0 while the button names count from 1, so slot 4 is BUTTON_F5.
    QTest::addColumn<int>("storedSlot"); // -1: none stored
    QTest::addColumn<QString>("header");
    QTest::newRow("nothing stored") << -1 << "Fingerprint for 1111 (0/2)";
    QTest::newRow("one stored in slot 4") << 4 << "Fingerprint for 1111 (1/2)";
}

void FingerprintEnrollDialogTest::opensWithTheSkin()
{
    QFETCH(int, storedSlot);
    QFETCH(QString, header);
    EnrolmentInputs inputs = inputsFor(QStringLiteral("1111"), 2);
    if (storedSlot >= 0) {
        // Count, records and flags describe the same fingerprint and have to agree: one record,
        // 800 bytes, one flag set.
        inputs.storedCount = 1;
        // Filler of the size of one record. The test clicks no finger button, so these bytes need
        // not be a real print.
        inputs.storedRecords = QByteArray(800, '\x5a');
        inputs.storedFlags[std::size_t(storedSlot)] = 1;
    }
    FingerprintEnrollDialog &dialog = makeDialog(inputs);
    // show() is enough, as nothing here waits for a result, and isVisible() on the buttons needs a
    // shown window.
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Fingerprint Enrollment"));
    for (int slot = 0; slot < 10; ++slot) {
        SkinButton *finger = button(QStringLiteral("BUTTON_F%1").arg(slot + 1));
        QVERIFY(finger && finger->isVisible());
        // Checks the other nine buttons too: for slot 4 only BUTTON_F5 may be checked, and for -1
        // none.
        QCOMPARE(finger->isChecked(), slot == storedSlot);
    }
    QVERIFY(button(QStringLiteral("BUTTON_START")) && button(QStringLiteral("BUTTON_CANCEL")));
    QCOMPARE(text(QStringLiteral("TEXT_ID")), header);
    QCOMPARE(text(QStringLiteral("TEXT_MSG")),
             QStringLiteral("Select the finger you want to enroll"));
}

void FingerprintEnrollDialogTest::enrolsOneFinger()
{
    // The finger has to be at the scanner before the click, because the click does not return
    // until the capture is over.
    m_fplib->scanner().presentFinger(kFinger);
    FingerprintEnrollDialog &dialog = makeDialog(inputsFor(QStringLiteral("1111")));
    // A failing check leaves only the lambda. runModal() then closes the dialog with kLeftOpen, so
    // the result check below fails as well and the test does not hang.
    const int result = runModal(dialog, [this] {
        click(QStringLiteral("BUTTON_F1"));
        QCOMPARE(text(QStringLiteral("TEXT_MSG")),
                 QStringLiteral("Fingerprint registration succeeded."));
        QCOMPARE(text(QStringLiteral("TEXT_ID")), QStringLiteral("Fingerprint for 1111 (1/1)"));
        QVERIFY(button(QStringLiteral("BUTTON_F1"))->isChecked());
        // Both captures are shown, the second with its accepted quality.
        QVERIFY(processState().imagePanes.shownPicture(0));
        QVERIFY(processState().imagePanes.shownPicture(1));
        PaneMark *mark = m_dialog->paneMark(1);
        QVERIFY(mark && mark->isVisible() && mark->accepted());
        QVERIFY(mark->text().endsWith(u'%'));
        // The threshold asks for some pixels in exactly this colour and not for a fixed number,
        // since smoothed glyph edges blend with the background.
        QVERIFY(pixelsOf(m_dialog->textItem(1), QColor(121, 242, 0)) > 20);
        // With no capture running, Start closes the dialog as accepted and hands the enrolled
        // finger over.
        click(QStringLiteral("BUTTON_START"));
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // A reference into the dialog, so it must not be used after the m_dialog.reset() below.
    const EnrolmentOutputs &outputs = dialog.outputs();
    QCOMPARE(outputs.count, 1);
    QCOMPARE(outputs.records.size(), 800);
    // BUTTON_F1 is slot 0, so the first flag is set. The parentheses keep the commas from
    // splitting the macro's arguments.
    QCOMPARE(outputs.flags, (FingerFlags{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    m_dialog.reset();
    // Destroying the dialog has to give the shared image panes back, which shows as a width of 0.
    QCOMPARE(processState().imagePanes.width, 0);
}

// A scanner of 192 x 192 pixels through libfprint's virtual image device:
// its captures are judged over its own pixels, so the finger enrols within
// the dialog's tries. Should it not, the watchdog cancels the capture.
void FingerprintEnrollDialogTest::enrolsFromASmallSensor()
{
    // Closes the library that init() opened before the virtual device opens it again; cleanup()
    // then finds this member empty.
    m_fplib.reset();
    VirtualFplib fplib;
    QVERIFY(fplib.open());
    fplib.feedFinger(kFinger, 192, 192);
    FingerprintEnrollDialog &dialog = makeDialog(inputsFor(QStringLiteral("1111")));
    // The dialog is the timer's context, so the timer dies with it and cannot fire into a later
    // test. A rejected dialog then fails the result check.
    QTimer::singleShot(std::chrono::seconds(60), &dialog, &QDialog::reject);
    const int result = runModal(dialog, [this] {
        click(QStringLiteral("BUTTON_F1"));
        QCOMPARE(text(QStringLiteral("TEXT_MSG")),
                 QStringLiteral("Fingerprint registration succeeded."));
        QVERIFY(button(QStringLiteral("BUTTON_F1"))->isChecked());
        click(QStringLiteral("BUTTON_START"));
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(dialog.outputs().count, 1);
    // The local fplib is destroyed at the end of this function, before cleanup() runs, so the
    // dialog has to go now to be gone before its library.
    m_dialog.reset();
}

void FingerprintEnrollDialogTest::refusesAPrintOfAnotherUser_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("enrolled");
    // The stored print belongs to user 1112, so the same finger is refused for 1113 and accepted
    // for 1112 itself.
    QTest::newRow("another user") << "1113"
                                  << "This Fingerprint has been registered. (ID : 1112)" << false;
    QTest::newRow("the same user") << "1112"
                                   << "Fingerprint registration succeeded." << true;
}

void FingerprintEnrollDialogTest::refusesAPrintOfAnotherUser()
{
    QFETCH(QString, userId);
    QFETCH(QString, message);
    QFETCH(bool, enrolled);
    UserRecord stored = NewUserRecord();
    stored.id = 1112;
    // The same group as in inputsFor().
    stored.g_id = 4;
    stored.validtype = kFingerprintAccess;
    EnrolmentOutputs prints;
    prints.count = 1;
    // recordOf() puts kFinger at the scanner and leaves it there, so the first click below
    // captures the very finger that is stored.
    prints.records = m_fplib->recordOf(kFinger);
    prints.flags[0] = 1;
    // A failed capture makes recordOf() return an empty array, which would leave nothing to match
    // against.
    QCOMPARE(prints.records.size(), 800);
    StoreEnrolledFingerprints(stored, prints);
    // The row has to be in the database before the finger button is clicked, or there would be no
    // other user's print to find.
    QVERIFY(InsertUserRow(stored));

    FingerprintEnrollDialog &dialog = makeDialog(inputsFor(userId));
    const int result = runModal(dialog, [&] {
        // The print is stored in slot 0 but tried on BUTTON_F3, so a refusal comes from the print
        // and not from an occupied slot.
        click(QStringLiteral("BUTTON_F3"));
        QCOMPARE(text(QStringLiteral("TEXT_MSG")), message);
        QCOMPARE(button(QStringLiteral("BUTTON_F3"))->isChecked(), enrolled);
        if (enrolled)
            return;
        // Another finger is not refused.
        m_fplib->scanner().presentFinger(kFinger + 1);
        // Finger 4712 matches no stored print. That it enrols on the same button shows that a
        // refusal leaves the dialog usable.
        click(QStringLiteral("BUTTON_F3"));
        QCOMPARE(text(QStringLiteral("TEXT_MSG")),
                 QStringLiteral("Fingerprint registration succeeded."));
    });
    // Neither row closes the dialog, so kLeftOpen is the expected end; another value would mean
    // that it closed by itself.
    QCOMPARE(result, kLeftOpen);
}

void FingerprintEnrollDialogTest::aCaptureEndsAsAsked_data()
{
    // Each row carries its action as a function. The helpers below return a Trigger and not a bare
    // lambda, because the type streamed into a row has to match the column.
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<int>("result");
    const auto clickOn = [](const char *name) {
        return Trigger([name](FingerprintEnrollDialog &dialog) {
            QTest::mouseClick(dialog.findChild<SkinButton *>(QString::fromLatin1(name)),
                              Qt::LeftButton);
        });
    };
    const auto key = [](Qt::Key pressed) {
        return Trigger(
            [pressed](FingerprintEnrollDialog &dialog) { QTest::keyClick(&dialog, pressed); });
    };
    QTest::newRow("Cancel") << clickOn("BUTTON_CANCEL") << int(QDialog::Rejected);
    QTest::newRow("Escape") << key(Qt::Key_Escape) << int(QDialog::Rejected);
    QTest::newRow("closing") << Trigger([](FingerprintEnrollDialog &dialog) { dialog.close(); })
                             << int(QDialog::Rejected);
    // Start is a regular end even in the middle of a capture: the dialog is accepted, but with
    // nothing enrolled.
    QTest::newRow("Start") << clickOn("BUTTON_START") << int(QDialog::Accepted);
    QTest::newRow("Enter") << key(Qt::Key_Return) << int(QDialog::Accepted);
}

// The scanner sees no finger at first; the request arrives at the first
// message dispatch and ends the dialog before any image is taken.
void FingerprintEnrollDialogTest::aCaptureEndsAsAsked()
{
    QFETCH(Trigger, trigger);
    QFETCH(int, result);
    // With no finger reported at first, the capture is still waiting when the queued request
    // arrives.
    m_fplib->scanner().scriptTouches({{kFpmNoFinger}, {kFpmNoFinger}, {kFpmNoFinger}});
    FingerprintEnrollDialog &dialog = makeDialog(inputsFor(QStringLiteral("1111")));
    const int ended = runModal(dialog, [&] {
        // Queued before the click, because the click blocks until the capture ends. The timer
        // fires when the capture dispatches messages, which is the only chance to act during it.
        QTimer::singleShot(0, &dialog, [&] { trigger(dialog); });
        click(QStringLiteral("BUTTON_F1"));
        // The dialog is already closed when the click returns, so the request ended the capture
        // and did not wait for a finger.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(text(QStringLiteral("TEXT_MSG")),
                 QStringLiteral("Place your finger on the sensor"));
        QVERIFY(!button(QStringLiteral("BUTTON_F1"))->isChecked());
        QVERIFY(!processState().imagePanes.shownPicture(0));
    });
    QCOMPARE(ended, result);
    // Holds for the accepted rows too: an interrupted capture leaves no half-enrolled finger in
    // the outputs.
    QCOMPARE(dialog.outputs().count, 0);
}

void FingerprintEnrollDialogTest::withoutTheSkinEscapeCloses()
{
    // Replaces the folder set by init(), and has to come before the dialog is made.
    setInstallFolder(m_settings.path(), m_emptyInstall.path());
    FingerprintEnrollDialog &dialog = makeDialog(inputsFor(QStringLiteral("1111")));
    const int result = runModal(dialog, [&dialog] {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Fingerprint Enrollment"));
        QVERIFY(dialog.skinButtons().isEmpty() && dialog.skinTexts().isEmpty());
        QVERIFY(!dialog.paneMark(0));
        // Without a skin there is no Cancel button to click, so the keyboard has to be able to
        // close the dialog.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QCOMPARE(result, int(QDialog::Rejected));
    // A missing skin is passed over silently, without a message to the user.
    QVERIFY(m_prompter->get().prompts().isEmpty());
}

QTEST_MAIN(FingerprintEnrollDialogTest)
#include "FingerprintEnrollDialogTest.moc"
