// The tree's context-menu commands open the group and lock dialogs in the
// mode they set, through the main frame's sink.

#include "GroupLockDialogTests.h"

#include "GroupLockDialogBench.h"

#include "core/tree/NodeMenus.h"
#include "core/tree/TreeCommands.h"
#include "gui/app/CMainFrame.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

// Runs tree commands through a real main frame and checks which modal dialog comes up. Each row
// names a command, the clicked node with its parent, and the dialog expected as object name and
// title. The command blocks while its dialog is open, so a timer started beforehand looks at the
// dialog and rejects it.
class TreeOpensDialogsTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase() { GroupLockDialogBench::prepareProcess(); }
    void init() { QVERIFY2(m_bench.start(), qPrintable(m_bench.error())); }
    void cleanup() { m_bench.stop(); }

    void commandOpensItsDialog_data();
    void commandOpensItsDialog();

  private:
    GroupLockDialogBench m_bench;
};

void TreeOpensDialogsTest::commandOpensItsDialog_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("dialog");
    const QString groups = QStringLiteral("User & Group Management");
    const QString staff = QStringLiteral("[04]  Staff");
    const QString door = QStringLiteral("[0003]  Door");
    namespace cmd = TreeCommand;
    QTest::newRow("New Lock") << cmd::NewLock << kRootLabel << QString() << "lockDialog|Add Lock";
    QTest::newRow("Edit Lock") << cmd::EditLock << door << kRootLabel << "lockDialog|Modify Lock";
    QTest::newRow("Delete Lock") << cmd::DeleteLock << door << kRootLabel
                                 << "lockDialog|Delete Lock";
    QTest::newRow("Add Group") << cmd::AddGroup << groups << kRootLabel << "groupDialog|Add Group";
    QTest::newRow("Edit Group") << cmd::EditGroup << staff << groups << "groupDialog|Modify Group";
    QTest::newRow("Delete Group") << cmd::DeleteGroup << staff << groups
                                  << "groupDialog|Delete Group";
    // This dialog has the same title as the one for adding a group, so only the object name tells
    // them apart.
    QTest::newRow("Add Group to Lock")
        << cmd::AddGroupToLock << door << kRootLabel << "zoneGroupDialog|Add Group";
}

void TreeOpensDialogsTest::commandOpensItsDialog()
{
    QFETCH(int, command);
    QFETCH(QString, clicked);
    QFETCH(QString, parent);
    QFETCH(QString, dialog);
    m_bench.click(clicked, parent);
    CMainFrame frame;
    FrameTreeSink sink(frame);
    QString opened;
    // Must be queued before RunTreeCommand, which does not return until the dialog closes. The
    // timer fires in the dialog's own event loop.
    QTimer::singleShot(0, &frame, [&opened] {
        // If no dialog is up, opened stays empty and the comparison below fails.
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            opened = modal->objectName() + QLatin1Char('|') + modal->windowTitle();
            // Ends the dialog's event loop, so that the command can return.
            modal->reject();
        }
    });
    QVERIFY(RunTreeCommand(command, sink));
    QCOMPARE(opened, dialog);
    // The command was given the frame's sink, so the bench's own sink must have seen nothing.
    QVERIFY(m_bench.sink.views.isEmpty());
}

// Like the lock dialog's runner, this relies on the caller for the application object and returns
// 0 when all tests pass.
int runTreeOpensDialogsTest(int argc, char **argv)
{
    TreeOpensDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TreeOpensDialogsTest.moc"
