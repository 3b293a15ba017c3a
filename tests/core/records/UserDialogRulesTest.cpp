// The user dialog's modes and the mapping of stored codes to its lists,
// and where the group view and the shift-group dialog take their group.

#include "core/records/UserDialogRules.h"
#include "core/app/ProcessState.h"
#include "core/records/UserLists.h"

#include <gtest/gtest.h>

namespace
{

// One dialog mode and clicked tree text with the results expected of the three rules. The kind
// found from the mode is passed on to the group and title rules, so one wrong kind can fail all
// three checks of a row.
struct ModeCase {
    int dialogMode;
    const char *clicked;
    UserDialogKind kind;
    int group;
    const char *title;
};

class UserDialogModes : public ::testing::TestWithParam<ModeCase>
{
};

TEST_P(UserDialogModes, ChooseKindGroupAndTitle)
{
    const ModeCase &c = GetParam();
    const UserDialogKind kind = UserDialogKindOf(c.dialogMode);
    EXPECT_EQ(kind, c.kind);
    // The group depends on the kind as well as on the text: "[04]  Staff" gives 4 when adding a
    // user, while Add GGM gives 1 from an empty text.
    EXPECT_EQ(UserDialogGroup(kind, QString::fromUtf8(c.clicked)), c.group);
    EXPECT_EQ(UserDialogTitle(kind), QString::fromLatin1(c.title));
}

// Mode 5 is listed with two texts, one without a bracketed number and one with "[00]", and both
// must give group 0. Modes 1 and 9 must lead to the same kind, each with the group of its own
// node.
INSTANTIATE_TEST_SUITE_P(
    Modes, UserDialogModes,
    ::testing::Values(
        ModeCase{1, "[04]  Staff", UserDialogKind::AddUser, 4, "Add User"},
        ModeCase{5, "User & Group Management", UserDialogKind::AddUnassignedUser, 0, "Add User"},
        ModeCase{5, "[00]  Unassigned", UserDialogKind::AddUnassignedUser, 0, "Add User"},
        ModeCase{4, "", UserDialogKind::AddGgm, 1, "Add GGM"},
        ModeCase{2, "[05]  Guests", UserDialogKind::ModifyUser, 5, "Modify User"},
        ModeCase{12, "[01]  GGM", UserDialogKind::ModifyGgm, 1, "Modify GGM"},
        ModeCase{9, "[03]  Passage", UserDialogKind::AddUser, 3, "Add User"}));

// A stored code, the group whose list is asked, and the item it selects; an empty index means that
// this group's list has no item for the code.
struct CodeCase {
    const char *stored;
    int group;
    std::optional<int> index;
    const char *savedUnchosen; // the code saved while no other item is chosen
};

class AccessTypeCodes : public ::testing::TestWithParam<CodeCase>
{
};

// A code the list does not offer stays what it was until an item is chosen.
TEST_P(AccessTypeCodes, MapToTheOfferedItemsOrStayAsStored)
{
    const CodeCase &c = GetParam();
    const QString stored = QString::fromLatin1(c.stored);
    const std::optional<int> index = AccessTypeIndex(stored, c.group);
    EXPECT_EQ(index, c.index);
    // Sends the index just found back through the reverse mapping. With an index the code comes
    // from the item, without one the stored text is handed back, so opening and saving changes
    // nothing.
    EXPECT_EQ(AccessTypeCode(index, stored), QString::fromLatin1(c.savedUnchosen));
    // A chosen item wins over whatever was stored: even with "A" stored, item 0 saves "1" and item
    // 1 saves "2".
    EXPECT_EQ(AccessTypeCode(0, stored), QStringLiteral("1"));
    EXPECT_EQ(AccessTypeCode(1, stored), QStringLiteral("2"));
}

// The same code "2" is item 1 for groups 4 and 5 but has no item for groups 2 and 0, so the group
// must be passed along with the code. The empty text and "0" have no item either and must come
// back unchanged.
INSTANTIATE_TEST_SUITE_P(Codes, AccessTypeCodes,
                         ::testing::Values(CodeCase{"1", 2, 0, "1"}, CodeCase{"2", 4, 1, "2"},
                                           CodeCase{"2", 5, 1, "2"}, CodeCase{"2", 2, {}, "2"},
                                           CodeCase{"2", 0, {}, "2"}, CodeCase{"4", 4, {}, "4"},
                                           CodeCase{"9", 5, {}, "9"}, CodeCase{"0", 4, {}, "0"},
                                           CodeCase{"A", 4, {}, "A"}, CodeCase{"", 4, {}, ""}));

// Here the index equals the code, unlike the access types, where code "1" is item 0. A null text
// selects level 0, but "-1" selects nothing and is kept as stored until a level is chosen.
TEST(MatchingLevelCodes, IndexIsTheCodesValue)
{
    EXPECT_EQ(MatchingLevelIndex(QStringLiteral("0")), 0);
    EXPECT_EQ(MatchingLevelIndex(QStringLiteral("9")), 9);
    EXPECT_EQ(MatchingLevelIndex(QString()), 0);
    EXPECT_EQ(MatchingLevelIndex(QStringLiteral("-1")), std::nullopt);
    EXPECT_EQ(MatchingLevelCode(std::nullopt, QStringLiteral("-1")), QStringLiteral("-1"));
    EXPECT_EQ(MatchingLevelCode(7, QStringLiteral("0")), QStringLiteral("7"));
}

// The group view and the shift dialog read the same clicked node but may word its heading
// differently, so each has its own expected group and text.
struct SourceCase {
    int dialogMode;
    const char *clicked;
    int viewGroup;
    const char *viewHeading;
    int shiftGroup;
    const char *shiftLabel;
};

class UserListSources : public ::testing::TestWithParam<SourceCase>
{
};

TEST_P(UserListSources, ReadTheClickedNode)
{
    const SourceCase &c = GetParam();
    // The state is shared by the whole process. Resetting it first shuts out what an earlier test
    // left, and the reset at the end keeps this node from reaching the next test.
    resetProcessState();
    processState().dialogMode = c.dialogMode;
    processState().tree.clicked.self = QString::fromUtf8(c.clicked);
    const GroupViewSource view = CurrentGroupViewSource();
    EXPECT_EQ(view.group, c.viewGroup);
    EXPECT_EQ(view.heading, QString::fromUtf8(c.viewHeading));
    const GroupViewSource shift = CurrentShiftSource();
    EXPECT_EQ(shift.group, c.shiftGroup);
    EXPECT_EQ(shift.heading, QString::fromUtf8(c.shiftLabel));
    resetProcessState();
}

// Nodes with a bracketed number give both readers the same group and heading. For the root node
// the mode decides the view's heading: mode 5 gives "Unassigned", mode 2 keeps the clicked text,
// and the shift label is the same in both.
INSTANTIATE_TEST_SUITE_P(
    Nodes, UserListSources,
    ::testing::Values(SourceCase{9, "[04]  Staff", 4, "[04]  Staff", 4, "[04]  Staff"},
                      SourceCase{1, "[01]  GGM", 1, "[01]  GGM", 1, "[01]  GGM"},
                      SourceCase{5, "User & Group Management", 0, "Unassigned", 0,
                                 "[00] Unasigned"},
                      SourceCase{2, "User & Group Management", 0, "User & Group Management", 0,
                                 "[00] Unasigned"}));

TEST(UserCountTexts, CarryHeadingAndNumber)
{
    // The heading holds a "%2" of its own. If heading and number were filled in by two arg calls
    // in a row, the second would replace that "%2" with 3 as well; the expected text keeps it.
    EXPECT_EQ(GroupUserCountText(QStringLiteral("[04]  100% %2"), 3),
              QStringLiteral("[04]  100% %2 ( Number of Users : 3 )"));
    // 625 is the number of four-digit IDs made of the digits 1 to 5: 5 * 5 * 5 * 5.
    EXPECT_EQ(AllUserCountText(625), QStringLiteral("( Number of All Users : 625 )"));
}

} // namespace
