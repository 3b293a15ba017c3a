// The firmware upgrade dialog with real widgets on the offscreen platform,
// through the real transport library against the lock emulator.

#include "gui/lock/FirmwareUpgradeDialog.h"
#include "core/app/ProcessState.h"
#include "core/lock/LockChannel.h"
#include "gui/lock/FirmwareFileChooser.h"
#include "support/EmulatorLock.h"
#include "support/ScriptedPrompter.h"

#include "core/lock/RealTransport.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace
{

// Answers "Find" with the path the test set.
class AnsweringChooser : public FirmwareFileChooser
{
  public:
    // An empty answer plays the user who cancels the file dialog.
    explicit AnsweringChooser(std::optional<QString> answer) : m_answer(std::move(answer)) {}
    std::optional<QString> chooseFile(QWidget *) override { return m_answer; }

  private:
    std::optional<QString> m_answer;
};

// Every button of the dialog, including stop and cancel: the transfer tests expect the whole set
// disabled while blocks go out and enabled afterwards.
const char *const kButtons[] = {"find", "checkVersion", "download", "stop", "cancel"};

} // namespace

// Each case opens the dialog with a scripted file choice, clicks its buttons and reads the status
// label. The emulator answers behind the real transport, whose recorded calls tell how many
// exchanges took place, and the prompter collects the messages.
class FirmwareUpgradeDialogTest : public QObject
{
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void opensWithItsLabels();
    void checkVersionShowsTheLockVersion();
    void checkVersionWithoutLockLeavesAnEmptyStatus();
    void downloadShowsBlocksWithExchangeControlsDisabled();
    void stopCannotInterruptTheTransfer();
    void downloadOutcomes_data();
    void downloadOutcomes();
    void downloadWithoutPathDoesNothing();

  private:
    // A dialog whose "Find" answers `path`, already clicked when a path is given.
    std::unique_ptr<FirmwareUpgradeDialog> openDialog(const std::optional<QString> &path);
    QString writeFile(qint64 size);
    static QPushButton *button(FirmwareUpgradeDialog &dialog, const char *name)
    {
        return dialog.findChild<QPushButton *>(QLatin1String(name));
    }
    static QString status(FirmwareUpgradeDialog &dialog)
    {
        return dialog.findChild<QLabel *>(QStringLiteral("status"))->text();
    }

    // Built in init in this order and dropped in cleanup in reverse, so the folder with the image
    // file outlasts the rest.
    std::optional<QTemporaryDir> m_dir;
    std::optional<ScopedPrompter> m_prompter;
    std::optional<RealTransport> m_transport;
    std::optional<EmulatorLock> m_lock;
};

void FirmwareUpgradeDialogTest::init()
{
    resetProcessState();
    m_dir.emplace();
    m_prompter.emplace();
    m_transport.emplace();
    QVERIFY(m_transport->loaded());
    // Constructed but not started. Cases that need a lock start it themselves, and the case
    // without one relies on this.
    m_lock.emplace();
}

void FirmwareUpgradeDialogTest::cleanup()
{
    m_lock.reset();
    m_transport.reset();
    m_prompter.reset();
    m_dir.reset();
}

std::unique_ptr<FirmwareUpgradeDialog>
FirmwareUpgradeDialogTest::openDialog(const std::optional<QString> &path)
{
    auto dialog = std::make_unique<FirmwareUpgradeDialog>(std::make_unique<AnsweringChooser>(path));
    dialog->show();
    // Without a path the find button is left alone, so the dialog stays as it opened.
    if (path)
        QTest::mouseClick(button(*dialog, "find"), Qt::LeftButton);
    return dialog;
}

// Writes `size` equal bytes; 0 gives an existing but empty file, which is a different case from a
// missing one. The path is returned even when the file can't be opened.
QString FirmwareUpgradeDialogTest::writeFile(qint64 size)
{
    const QString path = m_dir->filePath(QStringLiteral("image.bin"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(size, '\x5A'));
    return path;
}

void FirmwareUpgradeDialogTest::opensWithItsLabels()
{
    // Uses the default constructor, without the scripted chooser; nothing here clicks "Find",
    // which could open a real file dialog.
    FirmwareUpgradeDialog dialog; // as the lock management dialog creates it
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Upgared Firmware"));
    QCOMPARE(status(dialog), QStringLiteral("Click Check Version"));
    QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("path"))->isReadOnly());
    QStringList labels;
    for (const char *name : {"find", "checkVersion", "download", "stop", "cancel"})
        labels << button(dialog, name)->text();
    QCOMPARE(labels, (QStringList{"Find", "Check Version", "Download", "Stop", "Cancel"}));
    QCOMPARE(dialog.palette().color(QPalette::Window), QColor(250, 250, 250));
}

void FirmwareUpgradeDialogTest::checkVersionShowsTheLockVersion()
{
    QVERIFY(m_lock->start());
    auto dialog = openDialog(std::nullopt);
    QTest::mouseClick(button(*dialog, "checkVersion"), Qt::LeftButton);
    QCOMPARE(status(*dialog), QStringLiteral("Ver 1.0"));
    QVERIFY(m_prompter->get().prompts().isEmpty());
}

void FirmwareUpgradeDialogTest::checkVersionWithoutLockLeavesAnEmptyStatus()
{
    auto dialog = openDialog(std::nullopt);
    QTest::mouseClick(button(*dialog, "checkVersion"), Qt::LeftButton);
    // The failed query clears the opening text "Click Check Version" as well, and the reason
    // appears only as a message.
    QCOMPARE(status(*dialog), QString());
    QCOMPARE(m_prompter->get().texts(), QStringList{kConnectLockText});
}

void FirmwareUpgradeDialogTest::downloadShowsBlocksWithExchangeControlsDisabled()
{
    QVERIFY(m_lock->start());
    // One byte more than a block of 61440, so the transfer needs two blocks and the second carries
    // a single byte.
    const QString path = writeFile(61441);
    auto dialog = openDialog(path);
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("path"))->text(), path);

    QStringList seen;
    // The handler runs in the middle of the transfer, inside the download click, and so sees the
    // dialog as it is between blocks. The status already names the block when the signal arrives.
    // A failing check leaves only the lambda, not the test.
    connect(dialog.get(), &FirmwareUpgradeDialog::blockSent, this, [&](int sent, int total) {
        seen << QStringLiteral("%1/%2 %3").arg(sent).arg(total).arg(status(*dialog));
        for (const char *name : kButtons)
            QVERIFY2(!button(*dialog, name)->isEnabled(), name);
        QTest::mouseClick(button(*dialog, "stop"), Qt::LeftButton); // disabled: no effect
        dialog->close(); // refused while the transfer runs
        QVERIFY(dialog->isVisible());
    });
    // Returns only when the transfer is over, so the checks below need no waiting.
    QTest::mouseClick(button(*dialog, "download"), Qt::LeftButton);

    QCOMPARE(seen, (QStringList{"1/2 Block 1 of 2", "2/2 Block 2 of 2"}));
    QCOMPARE(status(*dialog), QStringLiteral("Firmware Download Success"));
    for (const char *name : kButtons)
        QVERIFY2(button(*dialog, name)->isEnabled(), name);
    // One transport call per block. The count has to be taken before the version check below,
    // which talks to the lock too.
    QCOMPARE(RealTransport::calls().size(), std::size_t(2));
    QTest::mouseClick(button(*dialog, "checkVersion"), Qt::LeftButton);
    // The emulator reports 1.0 before an upgrade, so 1.1 shows that the image was accepted.
    QCOMPARE(status(*dialog), QStringLiteral("Ver 1.1"));
}

void FirmwareUpgradeDialogTest::stopCannotInterruptTheTransfer()
{
    QVERIFY(m_lock->start());
    // Exactly three full blocks. The three calls counted below show that a file ending on a block
    // boundary brings no empty fourth one.
    auto dialog = openDialog(writeFile(3 * 61440));
    connect(dialog.get(), &FirmwareUpgradeDialog::blockSent, this, [&] {
        QVERIFY(!button(*dialog, "stop")->isEnabled());
        // click() does nothing on a disabled button, so this covers the programmatic way besides
        // the mouse.
        button(*dialog, "stop")->click(); // refused by the disabled button
    });
    QTest::mouseClick(button(*dialog, "download"), Qt::LeftButton);
    QCOMPARE(status(*dialog), QStringLiteral("Firmware Download Success"));
    QCOMPARE(RealTransport::calls().size(), std::size_t(3));

    // Idle, "Stop" gives "Download" back.
    button(*dialog, "download")->setEnabled(false);
    QTest::mouseClick(button(*dialog, "stop"), Qt::LeftButton);
    QVERIFY(button(*dialog, "download")->isEnabled());
}

// The three rows differ in where the outcome shows: an empty file changes only the status, and a
// file that can't be opened only raises a message and leaves the opening status. The large image,
// 8388609 bytes, would fill 137 blocks, and the row expects plain success.
void FirmwareUpgradeDialogTest::downloadOutcomes_data()
{
    QTest::addColumn<qint64>("size"); // -1: no such file
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("lock ends early")
        << qint64(8 * 1024 * 1024 + 1) << QStringLiteral("Firmware Download Success")
        << QStringList();
    QTest::newRow("empty file") << qint64(0) << QStringLiteral("Firmware Download Failed")
                                << QStringList();
    QTest::newRow("cannot open") << qint64(-1) << QStringLiteral("Click Check Version")
                                 << QStringList{QStringLiteral("File Open Error!")};
}

void FirmwareUpgradeDialogTest::downloadOutcomes()
{
    QFETCH(qint64, size);
    QVERIFY(m_lock->start());
    // A negative size names a file that was never created, so "Find" still delivers a path and the
    // failure comes at download.
    auto dialog =
        openDialog(size < 0 ? m_dir->filePath(QStringLiteral("missing.bin")) : writeFile(size));
    QTest::mouseClick(button(*dialog, "download"), Qt::LeftButton);
    QTEST(status(*dialog), "status");
    QTEST(m_prompter->get().texts(), "messages");
    // The buttons must come back after success and failure alike, or the dialog would be stuck.
    for (const char *name : kButtons)
        QVERIFY2(button(*dialog, name)->isEnabled(), name);
}

// A cancelled choice leaves the path empty, and the download then ends before any exchange: no
// call, no message, no new status. This differs from an unreadable file, which does raise a
// message.
void FirmwareUpgradeDialogTest::downloadWithoutPathDoesNothing()
{
    QVERIFY(m_lock->start());
    auto dialog = openDialog(std::nullopt);
    QTest::mouseClick(button(*dialog, "find"), Qt::LeftButton); // cancelled
    QTest::mouseClick(button(*dialog, "download"), Qt::LeftButton);
    QCOMPARE(status(*dialog), QStringLiteral("Click Check Version"));
    QVERIFY(RealTransport::calls().empty());
    QVERIFY(m_prompter->get().prompts().isEmpty());
}

QTEST_MAIN(FirmwareUpgradeDialogTest)
#include "FirmwareUpgradeDialogTest.moc"
