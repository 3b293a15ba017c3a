// The context-menu commands: what each does, in which order, and the two
// that touch the database (the group count and "&Remove From Lock").

#include "TreeDatabase.h"

#include "core/app/ProcessState.h"
#include "core/db/DbConnection.h"
#include "core/tree/GroupCount.h"
#include "core/tree/NodeMenus.h"
#include "core/tree/TreeClick.h"
#include "core/tree/TreeCommands.h"
#include "core/tree/TreeView.h"

#include <QStringList>

namespace
{

// Writes down what reaches the user interface, with the dialog mode that a
// dialog would read when it opens.
class RecordingSink : public TreeCommandSink
{
  public:
    void showView(PaneView view) override
    {
        events.append(QStringLiteral("view %1").arg(static_cast<int>(view)));
    }
    void openDialog(TreeDialog dialog) override
    {
        // The mode is read at the moment of the call, so a command that set it only after opening
        // its dialog would be recorded with the old value.
        events.append(QStringLiteral("dialog %1 mode %2")
                          .arg(static_cast<int>(dialog))
                          .arg(processState().dialogMode));
    }
    QStringList events;
};

// Builds the expected text of a showView event. It must keep the same format as RecordingSink,
// since the two are compared as strings; the same goes for dialog() below.
QString view(PaneView view)
{
    return QStringLiteral("view %1").arg(static_cast<int>(view));
}

QString dialog(TreeDialog dialog, int mode)
{
    return QStringLiteral("dialog %1 mode %2").arg(static_cast<int>(dialog)).arg(mode);
}

// Counts the refresh requests, so a test can tell whether and how often a command asked for a
// rebuilt tree.
class CountingTreeView : public TreeView
{
  public:
    void RefreshTree() override { ++refreshes; }
    int refreshes = 0;
};

// A menu command with the events it must cause, in order, and the dialog mode it must leave
// behind.
struct CommandCase {
    const char *name;
    int command;
    QStringList events;
    int modeAfter;
};

class TreeCommandRun : public ::testing::TestWithParam<CommandCase>
{
  protected:
    void SetUp() override
    {
        resetProcessState();
        // None of the commands in the table sets 77, so finding it afterwards shows that the
        // command left the mode alone.
        processState().dialogMode = 77;
    }
    void TearDown() override { resetProcessState(); }
};

TEST_P(TreeCommandRun, SetsTheModeThenOpensOrShows)
{
    RecordingSink sink;
    EXPECT_TRUE(RunTreeCommand(GetParam().command, sink));
    EXPECT_EQ(sink.events, GetParam().events);
    EXPECT_EQ(processState().dialogMode, GetParam().modeAfter);
}

namespace cmd = TreeCommand;

// AddHoliday is the one case with two events: the holidays view comes first, then the dialog with
// mode 1. AddGroupToLock and LockManagement open a dialog without choosing a mode, so they are
// recorded with the 77 from SetUp. LockAuditTrail only switches the view. RemoveFromLock is
// missing here because it needs a database; the database tests further down cover it.
INSTANTIATE_TEST_SUITE_P(
    Commands, TreeCommandRun,
    ::testing::Values(
        CommandCase{"EditFacility", cmd::EditFacility, {dialog(TreeDialog::Facility, 2)}, 2},
        CommandCase{"AddGroup", cmd::AddGroup, {dialog(TreeDialog::Group, 1)}, 1},
        CommandCase{"EditGroup", cmd::EditGroup, {dialog(TreeDialog::Group, 2)}, 2},
        CommandCase{"DeleteGroup", cmd::DeleteGroup, {dialog(TreeDialog::Group, 3)}, 3},
        CommandCase{"AddUser", cmd::AddUser, {dialog(TreeDialog::User, 1)}, 1},
        CommandCase{"AddUnassignedUser", cmd::AddUnassignedUser, {dialog(TreeDialog::User, 5)}, 5},
        CommandCase{"AddHoliday",
                    cmd::AddHoliday,
                    {view(PaneView::Holidays), dialog(TreeDialog::Holiday, 1)},
                    1},
        CommandCase{"NewLock", cmd::NewLock, {dialog(TreeDialog::Lock, 1)}, 1},
        CommandCase{"EditLock", cmd::EditLock, {dialog(TreeDialog::Lock, 2)}, 2},
        CommandCase{"DeleteLock", cmd::DeleteLock, {dialog(TreeDialog::Lock, 3)}, 3},
        CommandCase{"AddGroupToLock", cmd::AddGroupToLock, {dialog(TreeDialog::ZoneGroup, 77)}, 77},
        CommandCase{
            "LockManagement", cmd::LockManagement, {dialog(TreeDialog::LockManagement, 77)}, 77},
        CommandCase{"LockAuditTrail", cmd::LockAuditTrail, {view(PaneView::AuditTrail)}, 77},
        CommandCase{"AddSchedule", cmd::AddSchedule, {dialog(TreeDialog::Schedule, 1)}, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TreeCommandIds, EveryMenuItemHasACommandAndNoOtherIdRuns)
{
    RecordingSink sink;
    for (int menu : {137, 138, 139, 144, 151, 157, 160, 161})
        for (const NodeMenuItem &item : NodeMenuItems(menu))
            if (item.command != cmd::Separator) {
                const auto &actions = TreeCommandActions();
                EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [&](const auto &a) {
                    return a.command == item.command;
                })) << item.text;
            }
    // An id without an action returns false and must send nothing to the sink; 0 is also what a
    // menu callback below returns when nothing is chosen.
    EXPECT_FALSE(RunTreeCommand(32790, sink));
    EXPECT_FALSE(RunTreeCommand(0, sink));
    EXPECT_TRUE(sink.events.isEmpty());
}

TEST(TreeRightClick, ShowsTheGroupsViewAgainBeforeTheChosenCommandRuns)
{
    resetProcessState();
    processState().tree.rootLabel = "F";
    RecordingSink sink;
    // The labels run from the clicked node outwards: the node, its parent, then the facility,
    // which matches the root label set above.
    const NodeLabels group{true, "[04]  Staff", "User & Group Management", "F"};
    // The callback stands in for the popup menu: it gets the menu to show and returns the chosen
    // command. Recording it in the same list as the sink's events proves the order: view, menu,
    // view again, dialog.
    OnTreeRightClick(group, sink, [&sink](const MenuChoice &choice) {
        sink.events.append(QStringLiteral("menu %1").arg(choice.menu));
        return cmd::EditGroup;
    });
    EXPECT_EQ(sink.events, QStringList({view(PaneView::Groups), "menu 139", view(PaneView::Groups),
                                        dialog(TreeDialog::Group, 2)}));
    resetProcessState();
}

TEST(TreeRightClick, NodesWithoutAMenuOnlyShowTheirView)
{
    resetProcessState();
    processState().tree.rootLabel = "F";
    RecordingSink sink;
    bool presented = false;
    // Three nodes give two events. The GGM in the group list shows the groups view, the GGM under
    // a lock shows the schedule groups view, and empty labels show nothing.
    for (const NodeLabels &labels :
         {NodeLabels{true, "[01]  GGM", "User & Group Management", "F"},
          NodeLabels{true, "[01] GGM", "[0003]  Door", "F"}, NodeLabels{}})
        OnTreeRightClick(labels, sink, [&presented](const MenuChoice &) {
            presented = true;
            return 0;
        });
    EXPECT_FALSE(presented);
    EXPECT_EQ(sink.events, QStringList({view(PaneView::Groups), view(PaneView::ScheduleGroups)}));
    resetProcessState();
}

class TreeCommandsDbTest : public TreeDatabase
{
};

TEST_P(TreeCommandsDbTest, AddGroupIsGreyedExactlyWhileGroups1To5Exist)
{
    // Group 1 is there from the start and group 0 is not counted, so before group 2 is added the
    // count is 1, and before group 5 it is 4.
    for (int group = 2; group <= 5; ++group) {
        EXPECT_EQ(ReadGroupCount(), group - 1);
        EXPECT_FALSE(AddGroupGreyed()) << group - 1 << " groups";
        addGroup(group, QStringLiteral("G%1").arg(group));
    }
    EXPECT_EQ(ReadGroupCount(), 5);
    EXPECT_TRUE(AddGroupGreyed());
    // The item depends on the current rows: with one of the five groups gone it is usable again.
    prepare("delete from tGroup where id = 3");
    EXPECT_FALSE(AddGroupGreyed());
    prepare("drop table tGroup");
    // A failed count is no value rather than 0, and it leaves the menu item enabled.
    EXPECT_EQ(ReadGroupCount(), std::nullopt);
    EXPECT_FALSE(AddGroupGreyed());
}

TEST_P(TreeCommandsDbTest, RemoveFromLockDeletesTheGroupsRowsOnThatLockOnly)
{
    CountingTreeView tree;
    processState().tree.view = &tree;
    // Five rows per zone, three of them for group 4, make ten in all. Removing group 4 from zone 3
    // must leave 2 rows there and all 5 in zone 7.
    for (int zone : {3, 7}) {
        addScheduleRow(zone, 1, 0);
        addScheduleRow(zone, 4, 0);
        addScheduleRow(zone, 4, 1111);
        addScheduleRow(zone, 4, 1111, 2);
        addScheduleRow(zone, 5, 0);
    }
    // The command takes its target from the clicked node: group 4 from "[04] Staff" and lock 3
    // from the parent label.
    processState().tree.clicked = {true, "[04] Staff", "[0003]  Door", "F"};
    const QStringList question{
        QStringLiteral("Remove the group \"[04] Staff\" from the lock \"[0003]  Door\"?")};

    RecordingSink sink;
    // The return value says that the command was known and ran, not that rows were deleted. Hence
    // true even after No, with the rows and the tree untouched.
    EXPECT_TRUE(RunTreeCommand(cmd::RemoveFromLock, sink)); // answered No
    EXPECT_EQ(m_prompter->texts(), question);
    EXPECT_EQ(db().rowCount("tGroupSchedule"), 10);
    EXPECT_EQ(tree.refreshes, 0);

    // Drops the first question, so that the comparison after the second run sees one text again.
    m_prompter->clear();
    m_prompter->queueAnswer(PromptAnswer::Yes);
    EXPECT_TRUE(RunTreeCommand(cmd::RemoveFromLock, sink));
    EXPECT_EQ(m_prompter->texts(), question);
    EXPECT_EQ(db().rowCount("tGroupSchedule where zid = 3 and gid = 4"), 0);
    EXPECT_EQ(db().rowCount("tGroupSchedule where zid = 3"), 2);
    EXPECT_EQ(db().rowCount("tGroupSchedule where zid = 7"), 5);
    EXPECT_EQ(tree.refreshes, 1);
    EXPECT_TRUE(sink.events.isEmpty());
}

TEST_P(TreeCommandsDbTest, RemoveFromLockRebuildsTheTreeEvenWhenItFails)
{
    CountingTreeView tree;
    processState().tree.view = &tree;
    addScheduleRow(3, 4, 0);
    processState().tree.clicked = {true, "[04] Staff", "[0003]  Door", "F"};
    // Makes the delete fail after the question was answered Yes. The row must survive, and the
    // tree is refreshed all the same.
    SetDbState(DbState::Unusable);
    m_prompter->queueAnswer(PromptAnswer::Yes);
    EXPECT_FALSE(RemoveFromLock());
    EXPECT_EQ(tree.refreshes, 1);
    EXPECT_EQ(db().rowCount("tGroupSchedule"), 1);
}

VIGILO_BACKENDS(TreeCommandsDbTest);

} // namespace
