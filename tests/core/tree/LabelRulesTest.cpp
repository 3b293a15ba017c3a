// Tree labels and the rules read from them: which view a click shows and
// which menu a right click offers.

#include "core/app/ProcessState.h"
#include "core/tree/DialogMode.h"
#include "core/tree/NodeMenus.h"
#include "core/tree/TreeClick.h"
#include "core/tree/TreeCommandSink.h"
#include "core/tree/TreeLabels.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

const QString kRoot = QStringLiteral("Keyrune Tower");

// The leading true marks that the click met a node. Parents left out are empty, as for the root.
NodeLabels hit(const QString &self, const QString &parent = {}, const QString &grandParent = {})
{
    return {true, self, parent, grandParent};
}

// A click beside the nodes, with the members at their defaults and the labels empty.
const NodeLabels kMiss{};

// The label is already built when the table is filled in, so the test body just compares two
// strings.
struct FormatCase {
    const char *name;
    QString label;
    QString expected;
};

class LabelFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(LabelFormat, WritesTheLabel)
{
    EXPECT_EQ(GetParam().label, GetParam().expected);
}

// The width is a minimum: 3 is padded to 0003, but 12345 keeps its five digits. Nodes from the
// tables have two spaces after the bracket, and the lock group and lock row labels have one. The
// parsing cases below depend on that difference.
INSTANTIATE_TEST_SUITE_P(
    Labels, LabelFormat,
    ::testing::Values(
        FormatCase{"GroupTwoDigits", TableNodeLabel(1, "GGM", 2), "[01]  GGM"},
        FormatCase{"GroupZero", TableNodeLabel(0, "Unassigned", 2), "[00]  Unassigned"},
        FormatCase{"GroupTwoDigitsFull", TableNodeLabel(45, "Shift", 2), "[45]  Shift"},
        FormatCase{"LockFourDigits", TableNodeLabel(3, "Door", 4), "[0003]  Door"},
        FormatCase{"LockFullWidth", TableNodeLabel(5555, "Gate", 4), "[5555]  Gate"},
        FormatCase{"LockAbove9999AllDigits", TableNodeLabel(12345, "Big", 4), "[12345]  Big"},
        FormatCase{"EmptyName", TableNodeLabel(4, "", 2), "[04]  "},
        FormatCase{"LockGroupOneSpace", LockGroupLabel(4, "Staff"), "[04] Staff"},
        FormatCase{"LockRowOneSpace", LockRowLabel(12, "Gate"), "[0012] Gate"}),
    [](const auto &info) { return std::string(info.param.name); });

struct ParseCase {
    const char *name;
    QString label;
    int group;
    int lock;
    QString groupName;
    QString lockName;
};

class LabelParse : public ::testing::TestWithParam<ParseCase>
{
};

// Each label goes through all four readers, including those meant for another kind of node, to fix
// what a wrong pairing returns.
TEST_P(LabelParse, ReadsNumbersAndName)
{
    const ParseCase &c = GetParam();
    EXPECT_EQ(GroupNumberOf(c.label), c.group);
    EXPECT_EQ(LockNumberOf(c.label), c.lock);
    EXPECT_EQ(GroupNameOf(c.label), c.groupName);
    EXPECT_EQ(LockNameOf(c.label), c.lockName);
}

// The readers work by position, not by looking for the bracket. The group number comes from the
// two characters after the bracket and the lock number from up to four; the names start at offsets
// 6 and 8. So "[04]  Staff" gives the group name Staff, but with one space the S sits at offset 5
// and is lost, leaving "taff". Text without digits there reads as 0, and a label that is too short
// gives an empty name.
INSTANTIATE_TEST_SUITE_P(
    Labels, LabelParse,
    ::testing::Values(ParseCase{"Group", "[04]  Staff", 4, 4, "Staff", "aff"},
                      ParseCase{"Ggm", "[01]  GGM", 1, 1, "GGM", "M"},
                      ParseCase{"Unassigned", "[00]  Unassigned", 0, 0, "Unassigned", "assigned"},
                      ParseCase{"Lock", "[0003]  Door", 0, 3, "  Door", "Door"},
                      ParseCase{"LockFull", "[5432]  Gate", 54, 5432, "  Gate", "Gate"},
                      // Five digits: the four after the bracket are read.
                      ParseCase{"LockAbove9999", "[12345]  Big", 12, 1234, "]  Big", " Big"},
                      ParseCase{"LockGroup", "[04] Staff", 4, 4, "taff", "ff"},
                      ParseCase{"LockRow", "[0012] Gate", 0, 12, " Gate", "ate"},
                      ParseCase{"FixedNode", "Schedules", 0, 0, "les", "s"},
                      ParseCase{"Empty", "", 0, 0, "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

struct ClickCase {
    const char *name;
    NodeLabels labels;
    QString rootLabel;
    PaneView view;
};

class ClickRules : public ::testing::TestWithParam<ClickCase>
{
};

// The root's label is passed in because it is data, not a fixed text, and may equal one of the
// fixed labels.
TEST_P(ClickRules, ChooseTheView)
{
    EXPECT_EQ(ChooseClickView(GetParam().labels, GetParam().rootLabel), GetParam().view);
}

// A node that matches no fixed label is judged by its parent: below the root it is a lock, below
// the management node a group. That is why "holidays" in lower case ends up as a zone. On an empty
// tree the missed click's empty label equals the empty root label, so the hit flag has to be
// tested before the labels are compared.
INSTANTIATE_TEST_SUITE_P(
    Rules, ClickRules,
    ::testing::Values(
        ClickCase{"Root", hit(kRoot), kRoot, PaneView::Facility},
        ClickCase{"Holidays", hit("Holidays", kRoot), kRoot, PaneView::Holidays},
        ClickCase{"GroupManagement", hit("User & Group Management", kRoot), kRoot, PaneView::Users},
        ClickCase{"Group", hit("[04]  Staff", "User & Group Management", kRoot), kRoot,
                  PaneView::Groups},
        ClickCase{"Ggm", hit("[01]  GGM", "User & Group Management", kRoot), kRoot,
                  PaneView::Groups},
        ClickCase{"Lock", hit("[0003]  Door", kRoot), kRoot, PaneView::Zone},
        ClickCase{"Schedules", hit("Schedules", "[0003]  Door", kRoot), kRoot,
                  PaneView::ScheduleZone},
        ClickCase{"LockGroup", hit("[04] Staff", "[0003]  Door", kRoot), kRoot,
                  PaneView::ScheduleGroups},
        ClickCase{"LockRow", hit("[0012] Gate", "[0003]  Door", kRoot), kRoot,
                  PaneView::ScheduleGroups},
        // The root label is compared first, then the fixed labels.
        ClickCase{"FacilityNamedHolidays", hit("Holidays"), "Holidays", PaneView::Facility},
        ClickCase{"CaseMatters", hit("holidays", kRoot), kRoot, PaneView::Zone},
        ClickCase{"DeeperNode", hit("x", "y", "z"), kRoot, PaneView::Unchanged},
        ClickCase{"Miss", kMiss, kRoot, PaneView::Unchanged},
        ClickCase{"MissOnEmptyTree", kMiss, QString(), PaneView::Unchanged}),
    [](const auto &info) { return std::string(info.param.name); });

// The two flags go with the menu: greyByCount expects the add-group entry to depend on a count,
// and groupsAfter expects the groups to be shown afterwards. A menu of 0 is what a miss gets.
struct MenuCase {
    const char *name;
    NodeLabels labels;
    QString rootLabel;
    int menu;
    bool greyByCount;
    bool groupsAfter;
};

class MenuRules : public ::testing::TestWithParam<MenuCase>
{
};

TEST_P(MenuRules, ChooseTheMenu)
{
    const MenuCase &c = GetParam();
    const MenuChoice choice = ChooseNodeMenu(c.labels, c.rootLabel);
    EXPECT_EQ(choice.menu, c.menu);
    EXPECT_EQ(choice.greyAddGroupByCount, c.greyByCount);
    EXPECT_EQ(choice.showGroupsAfter, c.groupsAfter);
}

const QString kManagement = QStringLiteral("User & Group Management");

// Below the management node GGM is recognised by its whole label, so "[01] GGM" with one space is
// treated like another group and gets 139. Below a lock the group number decides instead: "[0123]
// Gate" reads as group 1 and gets no menu, while "[0012] Gate" reads as group 0 and gets 161.
INSTANTIATE_TEST_SUITE_P(
    Rules, MenuRules,
    ::testing::Values(
        MenuCase{"Root", hit(kRoot), kRoot, 137, true, false},
        MenuCase{"Holidays", hit("Holidays", kRoot), kRoot, 138, false, false},
        MenuCase{"GroupManagement", hit(kManagement, kRoot), kRoot, 144, true, false},
        MenuCase{"Ggm", hit("[01]  GGM", kManagement, kRoot), kRoot, 0, false, false},
        MenuCase{"Unassigned", hit("[00]  Unassigned", kManagement, kRoot), kRoot, 157, false,
                 true},
        MenuCase{"OtherGroup", hit("[04]  Staff", kManagement, kRoot), kRoot, 139, true, true},
        MenuCase{"GgmWithOneSpace", hit("[01] GGM", kManagement, kRoot), kRoot, 139, true, true},
        MenuCase{"Miss", kMiss, kRoot, 0, false, false},
        MenuCase{"MissOnEmptyTree", kMiss, QString(), 0, false, false},
        MenuCase{"Lock", hit("[0003]  Door", kRoot), kRoot, 151, false, false},
        MenuCase{"Schedules", hit("Schedules", "[0003]  Door", kRoot), kRoot, 160, false, false},
        MenuCase{"GgmUnderLock", hit("[01] GGM", "[0003]  Door", kRoot), kRoot, 0, false, false},
        MenuCase{"LockGroup", hit("[04] Staff", "[0003]  Door", kRoot), kRoot, 161, false, false},
        // A listed lock reads its number's first two digits as a group.
        MenuCase{"LockRow", hit("[0012] Gate", "[0003]  Door", kRoot), kRoot, 161, false, false},
        MenuCase{"LockRowReadAsGgm", hit("[0123] Gate", "[0003]  Door", kRoot), kRoot, 0, false,
                 false}),
    [](const auto &info) { return std::string(info.param.name); });

// Keeps the views in the order they were shown, so a test can compare the whole sequence; requests
// for dialogs are ignored.
class RecordingSink : public TreeCommandSink
{
  public:
    void showView(PaneView view) override { views.push_back(view); }
    void openDialog(TreeDialog) override {}
    std::vector<PaneView> views;
};

class TreeClickTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The state is shared by the whole process, so it is reset before and after each test to
        // keep a click from leaking into the next one.
        resetProcessState();
        processState().tree.rootLabel = kRoot;
        // A marker that differs from the mode a group click sets, so a test can tell whether the
        // mode was written.
        processState().dialogMode = 77;
    }
    void TearDown() override { resetProcessState(); }
    RecordingSink sink;
};

TEST_F(TreeClickTest, AGroupNodeSetsMode9BeforeTheGroupsView)
{
    const NodeLabels group = hit("[04]  Staff", kManagement, kRoot);
    OnTreeClick(group, sink);
    // The clicked labels are kept in the process state, where they can still be read after the
    // click has been handled.
    EXPECT_EQ(processState().tree.clicked, group);
    EXPECT_EQ(processState().dialogMode, DialogMode::GroupNodeClicked);
    EXPECT_EQ(sink.views, std::vector<PaneView>{PaneView::Groups});
}

TEST_F(TreeClickTest, OtherNodesKeepTheModeAndAMissShowsNothing)
{
    OnTreeClick(hit("[0003]  Door", kRoot), sink);
    // The miss replaces the remembered lock with an empty node although it shows no view, so the
    // clicked node must not be taken for the one on display.
    OnTreeClick(kMiss, sink);
    EXPECT_EQ(processState().dialogMode, 77);
    EXPECT_EQ(processState().tree.clicked, kMiss);
    EXPECT_EQ(sink.views, std::vector<PaneView>{PaneView::Zone});
}

} // namespace
