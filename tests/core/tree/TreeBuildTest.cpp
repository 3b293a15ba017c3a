// The facility tree built from a real database.

#include "TreeDatabase.h"

#include "core/app/ProcessState.h"
#include "core/tree/TreeBuilder.h"

#include <QStringList>

#include <algorithm>

namespace
{

// Direct children only, in tree order, so comparing the result checks the order of the nodes as
// well as their texts.
QStringList labels(const TreeNode &node)
{
    QStringList texts;
    for (const TreeNode &child : node.children)
        texts.append(child.label);
    return texts;
}

// Finds the first direct child whose label matches exactly, spaces included, or nullptr. The
// pointer leads into the node's own children, so the tree it was taken from must outlive it.
const TreeNode *child(const TreeNode &node, const QString &label)
{
    const auto found = std::find_if(node.children.begin(), node.children.end(),
                                    [&](const TreeNode &c) { return c.label == label; });
    return found == node.children.end() ? nullptr : &*found;
}

// A lock node's children after "Schedules".
QStringList lockChildren(const TreeNode &lock)
{
    QStringList texts = labels(lock);
    EXPECT_FALSE(texts.isEmpty());
    // EXPECT_FALSE lets the function go on after a failure, and takeFirst() must not be called on
    // an empty list.
    if (!texts.isEmpty()) {
        EXPECT_EQ(texts.takeFirst(), "Schedules");
    }
    return texts;
}

class TreeBuildTest : public TreeDatabase
{
  protected:
    // Recreates a table without its key, as in a database kept elsewhere.
    void dropKey(const QString &table, const QString &columns)
    {
        // The rows go with the old table, so a test calls this before it adds rows of its own.
        prepare("drop table " + table);
        prepare("create table " + table + " (" + columns + ")");
    }
};

TEST_P(TreeBuildTest, WithoutAFacilityRowTheTreeIsEmpty)
{
    // A label left from an earlier build must be cleared, not merely stay empty, when there is no
    // facility to show.
    processState().tree.rootLabel = "stale";
    EXPECT_FALSE(BuildFacilityTree());
    EXPECT_TRUE(processState().tree.rootLabel.isEmpty());
}

TEST_P(TreeBuildTest, AFreshFacilityShowsItsFixedNodesAndTheTwoGroups)
{
    addFacility("Keyrune Tower");
    const std::optional<TreeNode> root = BuildFacilityTree();
    ASSERT_TRUE(root);
    EXPECT_EQ(processState().tree.rootLabel, "Keyrune Tower");

    TreeNode holidays{"Holidays", TreeImage::Holidays, false, {}};
    TreeNode management{"User & Group Management", TreeImage::GroupManagement, true, {}};
    // Groups 0 and 1 are not added by the test; a fresh database already holds them. In this list
    // two spaces follow the bracket, while the same group under a lock has one: "[01]  GGM" here,
    // "[01] GGM" there.
    management.children = {{"[00]  Unassigned", TreeImage::Group, false, {}},
                           {"[01]  GGM", TreeImage::Group, false, {}}};
    const TreeNode expected{"Keyrune Tower", TreeImage::Facility, true, {holidays, management}};
    EXPECT_EQ(*root, expected);
}

TEST_P(TreeBuildTest, TheDefaultRowIsNotListedButOtherZeroRowsAre)
{
    addFacility("F");
    // Only the renamed group row matches the "Default" rule. Lock 0 is called "Lobby", so it stays
    // in the tree as "[0000]  Lobby".
    prepare("update tGroup set name = 'Default' where id = 0");
    addGroup(4, "Staff");
    addLock(0, 0, "Lobby");
    addLock(0, 3, "Door");
    const std::optional<TreeNode> root = BuildFacilityTree();
    ASSERT_TRUE(root);
    EXPECT_EQ(labels(*child(*root, "User & Group Management")),
              QStringList({"[01]  GGM", "[04]  Staff"}));
    EXPECT_EQ(labels(*root), QStringList({"Holidays", "User & Group Management", "[0000]  Lobby",
                                          "[0003]  Door"}));
}

TEST_P(TreeBuildTest, LocksShowSchedulesThenEachPlacedGroupOnce)
{
    addFacility("F");
    addGroup(4, "Staff");
    addGroup(5, "Night");
    addLock(0, 3, "Door");
    addLock(0, 12, "Gate");
    // Lock numbers are padded to at least four digits and never cut: 3 becomes [0003], 12 becomes
    // [0012], 12345 keeps its five digits.
    addLock(0, 12345, "Big");
    // Lock 3: the GGM and Staff, Staff with its users and a schedule.
    addScheduleRow(3, 1, 0);
    // Group 4 gets four rows on lock 3: membership, two for single users and one with day code 1.
    // They must still give one "[04] Staff" node.
    addScheduleRow(3, 4, 0);
    addScheduleRow(3, 4, 1111);
    addScheduleRow(3, 4, 1112);
    addScheduleRow(3, 4, 0, 1);
    addScheduleRow(3, 0, 1113); // unassigned rows are never listed
    addScheduleRow(12345, 5, 0);
    addScheduleRow(99, 5, 0); // a zone without a lock

    const std::optional<TreeNode> root = BuildFacilityTree();
    ASSERT_TRUE(root);
    EXPECT_EQ(labels(*root), QStringList({"Holidays", "User & Group Management", "[0003]  Door",
                                          "[0012]  Gate", "[12345]  Big"}));
    const TreeNode &door = *child(*root, "[0003]  Door");
    EXPECT_EQ(lockChildren(door), QStringList({"[01] GGM", "[04] Staff"}));
    // Lock 12 has no schedule rows at all, yet keeps its "Schedules" node.
    EXPECT_EQ(labels(*child(*root, "[0012]  Gate")), QStringList({"Schedules"}));
    EXPECT_EQ(lockChildren(*child(*root, "[12345]  Big")), QStringList({"[05] Night"}));

    EXPECT_TRUE(door.expanded);
    EXPECT_EQ(door.image, TreeImage::Lock);
    EXPECT_EQ(door.children[0].image, TreeImage::Schedules);
    EXPECT_EQ(door.children[1].image, TreeImage::LockGroup);
}

// The groups under each lock come in number order, on every back end,
// whatever order their rows were written in.
TEST_P(TreeBuildTest, LockGroupsComeInNumberOrderPerLock)
{
    addFacility("F");
    for (int group = 2; group <= 5; ++group)
        addGroup(group, QStringLiteral("G%1").arg(group));
    // Neither the locks nor the groups are written in number order, so a tree that merely follows
    // insertion order fails. The remainder test gives the locks different sets of groups: lock 3
    // lacks group 3, lock 11 lacks 1 and 4, lock 1 lacks 2 and 5. A row that ended up under the
    // wrong lock would therefore show.
    const int locks[] = {11, 2, 3, 1};
    for (int lock : locks) {
        addLock(0, lock, QStringLiteral("L%1").arg(lock));
        for (int group : {5, 1, 3, 2, 4})
            if ((group + lock) % 3 != 0)
                addScheduleRow(lock, group, 0);
    }

    const std::optional<TreeNode> root = BuildFacilityTree();
    ASSERT_TRUE(root);
    for (int lock : locks) {
        QStringList expected{"Schedules"};
        for (int group = 1; group <= 5; ++group)
            if ((group + lock) % 3 != 0)
                expected.append(group == 1 ? QStringLiteral("[01] GGM")
                                           : QString::asprintf("[%02d] G%d", group, group));
        const TreeNode *node = child(*root, QString::asprintf("[%04d]  L%d", lock, lock));
        ASSERT_TRUE(node);
        EXPECT_EQ(labels(*node), expected) << lock;
    }
}

TEST_P(TreeBuildTest, LocksListedUnderALockFollowItsGroups)
{
    addFacility("F");
    // The first argument is the number of the lock to list under, with 0 for none. Gate (12) is
    // written before Side (4), but they are expected in number order, after the groups.
    addLock(0, 3, "Door");
    addLock(3, 12, "Gate");
    addLock(3, 4, "Side");
    addScheduleRow(3, 1, 0);
    const std::optional<TreeNode> root = BuildFacilityTree();
    ASSERT_TRUE(root);
    const TreeNode &door = *child(*root, "[0003]  Door");
    EXPECT_EQ(labels(door), QStringList({"Schedules", "[01] GGM", "[0004] Side", "[0012] Gate"}));
    EXPECT_EQ(door.children[2].image, TreeImage::Lock);
    // A lock listed under another one also keeps its own node below the facility. The two labels
    // differ in spacing: "[0012] Gate" under the lock, "[0012]  Gate" at the top.
    EXPECT_TRUE(child(*root, "[0012]  Gate"));
}

TEST_P(TreeBuildTest, TwoLocksWithTheSameNumberAreTwoNodes)
{
    addFacility("F");
    // With the key gone the table accepts two rows with id 3, which the next lines write.
    dropKey("tLock", "zid integer, id integer, name varchar(20), location varchar(20), "
                     "notes varchar(50)");
    addLock(0, 3, "Door");
    addLock(0, 3, "Side");
    addScheduleRow(3, 1, 0);
    const std::optional<TreeNode> root = BuildFacilityTree();
    ASSERT_TRUE(root);
    // Skips "Holidays" and "User & Group Management". The sort is needed because nothing here
    // fixes the order of two locks with equal numbers.
    QStringList locks = labels(*root).mid(2);
    locks.sort();
    EXPECT_EQ(locks, QStringList({"[0003]  Door", "[0003]  Side"}));
    // Schedule rows name their lock by number alone, so the single row for zone 3 has to appear
    // under both nodes.
    for (const QString &lock : locks)
        EXPECT_EQ(labels(*child(*root, lock)), QStringList({"Schedules", "[01] GGM"}));
}

TEST_P(TreeBuildTest, AFailingListingLeavesOnlyItsPartEmpty)
{
    addFacility("F");
    addLock(0, 3, "Door");
    addScheduleRow(3, 1, 0);
    // Without the table the query for lock groups fails. The lock then keeps just "Schedules", and
    // the group list, read from tGroup, still has its two entries.
    prepare("drop table tGroupSchedule");
    std::optional<TreeNode> root = BuildFacilityTree();
    ASSERT_TRUE(root);
    EXPECT_EQ(labels(*child(*root, "[0003]  Door")), QStringList({"Schedules"}));
    EXPECT_EQ(labels(*child(*root, "User & Group Management")).size(), 2);

    // Now the group list fails as well. Its parent node must stay, without children, and the locks
    // after it must still be listed.
    prepare("drop table tGroup");
    root = BuildFacilityTree();
    ASSERT_TRUE(root);
    EXPECT_EQ(labels(*root), QStringList({"Holidays", "User & Group Management", "[0003]  Door"}));
    EXPECT_TRUE(child(*root, "User & Group Management")->children.empty());
}

// TEST_P bodies run only for a suite that is instantiated; this does it for the database back
// ends.
VIGILO_BACKENDS(TreeBuildTest);

} // namespace
