// The zone and group schedule listings and the group view's menu rule over
// a real database: memberships are not listed, a zone schedule and its
// copies are listed once, user schedules each, and the menu follows the
// group and the zone's state.

#include "ScheduleDatabase.h"

#include "core/records/UserRecords.h"
#include "core/schedule/ScheduleListings.h"
#include "core/schedule/ScheduleRecords.h"

namespace
{

class ScheduleListingsTest : public ScheduleDatabase
{
  protected:
    QStringList zoneListing(int zone = 1)
    {
        RowRecorder sink;
        EXPECT_TRUE(FillZoneSchedules(sink, zone));
        return sink.rows;
    }
    QStringList groupListing(int group, int zone = 1)
    {
        RowRecorder sink;
        EXPECT_TRUE(FillGroupSchedules(sink, zone, group));
        return sink.rows;
    }
};

} // namespace

TEST_P(ScheduleListingsTest, MembershipsAreNotListed)
{
    placeGroup(1, 4, {1111});
    placeGroup(1, 3, {1121});
    addRow(1, 4, 1112, 4, 0, "0"); // a restored membership row
    EXPECT_EQ(zoneListing(), QStringList{});
}

TEST_P(ScheduleListingsTest, AZoneScheduleIsListedOnceAndUserSchedulesEach)
{
    placeGroup(1, 4, {1111, 1112});
    placeGroup(1, 5, {1121, 1122});
    addRow(1, 4, 0, 4, 1, "08001700");
    // The users' copies of the group's Monday schedule.
    prepare(QStringLiteral("update tGroupSchedule set daycode = 1, stime = '08001700' "
                           "where gid = 4 and uid > 0"));
    prepare(QStringLiteral("update tGroupSchedule set type = 10, daycode = 8, stime = '09301800' "
                           "where gid = 5 and uid > 0"));
    addRow(2, 4, 0, 4, 2, "01000200"); // another zone
    EXPECT_EQ(zoneListing(),
              QStringList({"Group4||Monday|08:00|17:00", "User|F1121 L1121|Weekday|09:30|18:00",
                           "User|F1122 L1122|Weekday|09:30|18:00"}));
}

TEST_P(ScheduleListingsTest, TheGroupListingShowsMembersAndTheirSchedules)
{
    placeGroup(1, 5, {1111, 1112, 1113});
    addUser(1114, 1); // a GGM user with a row of group 5 shows no schedule
    addRow(1, 5, 1114, 5, 12, "08001700");
    prepare(QStringLiteral("update tGroupSchedule set daycode = 12, stime = '08001700' "
                           "where uid = 1111"));
    prepare(QStringLiteral("update tGroupSchedule set type = 10, daycode = 13, stime = '00002359' "
                           "where uid = 1112"));
    addRow(1, 5, 9999, 10, 1, "08001700"); // a user that no longer exists
    EXPECT_EQ(groupListing(5), QStringList({"1111|F1111 L1111|Group5|Holiday|08:00|17:00",
                                            "1112|F1112 L1112|User|All Days|00:00|23:59",
                                            "1113|F1113 L1113||||", "1114|F1114 L1114||||"}));
}

TEST_P(ScheduleListingsTest, TheGroupMenuFollowsTheGroupAndTheZone)
{
    placeGroup(1, 4, {1111});
    placeGroup(1, 5, {1121});
    addRow(1, 4, 1112, 10, 3, "08001700");
    struct Case {
        int group;
        bool onRow;
        const char *type;
        const char *day;
        GroupScheduleMenu menu;
    };
    const Case beforeSchedules[] = {
        {1, true, "", "", GroupScheduleMenu::None},
        {2, true, "", "", GroupScheduleMenu::None},
        {3, true, "", "", GroupScheduleMenu::None},
        {4, false, "", "", GroupScheduleMenu::None},
        {4, true, "", "", GroupScheduleMenu::AddOnly},
        {4, true, "User", "Wednesday", GroupScheduleMenu::Full},
        {5, true, "Group5", "Monday", GroupScheduleMenu::FullNoRemove},
    };
    for (const Case &c : beforeSchedules)
        EXPECT_EQ(GroupScheduleMenuFor(1, c.group, c.onRow, c.type, c.day), c.menu)
            << c.group << " " << c.type;

    addRow(2, 1, 0, 1, 8, "08001700"); // a Basic zone
    addRow(2, 4, 0, 4);                // group 4 placed there too
    for (const char *day : {"", "Weekday"})
        EXPECT_EQ(GroupScheduleMenuFor(2, 4, true, "", day), GroupScheduleMenu::None);
}

// A user who joins a group already placed in the zone gets a membership row
// that its first schedule takes over, so the group view lists it once.
TEST_P(ScheduleListingsTest, AUserAddedAfterThePlacementIsListedOnce)
{
    placeGroup(1, 4, {1111});
    UserRecord joiner = NewUserRecord();
    joiner.id = 1112;
    joiner.fname = QStringLiteral("Mia");
    joiner.lname = QStringLiteral("Berg");
    joiner.g_id = 4;
    ASSERT_EQ(AddUser(joiner, nullptr), SaveOutcome::Written);
    EXPECT_EQ(AddUserSchedule(1, 4, 1112, {10, 8, "08001730"}), SaveOutcome::Written);
    EXPECT_EQ(groupListing(4), QStringList({"1111|F1111 L1111||||",
                                            "1112|Mia Berg|User|Weekday|08:00|17:30"}));
    EXPECT_TRUE(RemoveUserSchedule(1, 4, 1112, 8));
    EXPECT_EQ(groupListing(4), QStringList({"1111|F1111 L1111||||", "1112|Mia Berg||||"}));
    EXPECT_TRUE(prompter().prompts().isEmpty());
}

VIGILO_BACKENDS(ScheduleListingsTest);
