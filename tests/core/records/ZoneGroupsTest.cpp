// Placing groups in a zone: the groups offered and the membership rows
// written, row by row.

#include "GroupLockFixture.h"

#include "core/app/ProcessState.h"
#include "core/db/ReportSink.h"
#include "core/records/ZoneGroups.h"

#include <vector>

namespace
{

class RecordingReport : public ReportSink
{
  public:
    int itemCount() const override { return static_cast<int>(rows.size()); }
    void insertRow(int index, const QStringList &texts) override
    {
        // Only the first two columns are kept, so an offered group reads as "01|GGM " and later
        // columns do not affect these tests.
        rows.insert(index, texts.mid(0, 2).join(QLatin1Char('|')));
    }
    QStringList rows;
};

const QString kMembershipQuery = QStringLiteral(
    "select zid, gid, uid, type, daycode, stime from tGroupSchedule order by zid, gid, uid");

class ZoneGroups : public GroupLockFixture
{
  protected:
    QStringList offered(int zone)
    {
        RecordingReport list;
        EXPECT_TRUE(FillUnplacedGroups(list, zone));
        return list.rows;
    }
};

TEST_P(ZoneGroups, OffersTheGroupsAboveZeroThatTheZoneLacks)
{
    addGroup(2, QStringLiteral("GM"));
    addGroup(4, QStringLiteral("Staff"));
    addMembership(1, 2, 0);
    addMembership(2, 4, 0);
    // Group 1 is offered although the test never adds it, so it is there from the start. Group 4's
    // row belongs to zone 2 and does not hide it from zone 1, while zone 3 has no rows and is
    // offered all three.
    EXPECT_EQ(offered(1), QStringList({QStringLiteral("01|GGM "), QStringLiteral("04|Staff ")}));
    EXPECT_EQ(offered(3), QStringList({QStringLiteral("01|GGM "), QStringLiteral("02|GM "),
                                       QStringLiteral("04|Staff ")}));
}

TEST_P(ZoneGroups, PlacingGroupThreeWritesItsRowAndOnePerUser)
{
    addGroup(3, QStringLiteral("Passage"));
    // The users go in with descending ids, so the ascending rows below come from the query's order
    // by. User 1311 belongs to group 4 and must get no row.
    addUser(1212, 3);
    addUser(1211, 3);
    addUser(1311, 4);
    const std::vector<int> groups{3};
    EXPECT_EQ(PlaceGroupsInZone(1, groups), SaveOutcome::Written);
    // The group's own row has uid 0 and a null day code, and sorts before its users' rows, which
    // carry day code 0.
    EXPECT_EQ(rows(kMembershipQuery),
              QStringList({QStringLiteral("1|3|0|3|NULL|NULL"), QStringLiteral("1|3|1211|2|0|NULL"),
                           QStringLiteral("1|3|1212|2|0|NULL")}));
    EXPECT_EQ(m_tree.refreshes, 1);
    EXPECT_TRUE(m_prompter->prompts().isEmpty());
    EXPECT_EQ(offered(1), QStringList{QStringLiteral("01|GGM ")});
}

TEST_P(ZoneGroups, EachGroupGetsTheTypesOfItsNumber)
{
    // Group: its number's group-row type, then its user's type.
    const int expected[][3] = {{1, 1, 1}, {2, 1, 1}, {3, 3, 2}, {4, 4, 4}, {5, 5, 5}};
    for (const auto &row : expected)
        if (row[0] > 1)
            addGroup(row[0], QStringLiteral("G%1").arg(row[0]));
    for (const auto &row : expected)
        addUser(1110 + row[0], row[0]);
    // The groups are passed out of order to show that a type depends on the group's number and not
    // on its position in the list.
    const std::vector<int> groups{5, 1, 2, 3, 4};
    EXPECT_EQ(PlaceGroupsInZone(7, groups), SaveOutcome::Written);
    QStringList wanted;
    for (const auto &row : expected) {
        // Group 3 gives "7|3|0|3|NULL|NULL" here and "7|3|1113|2|0|NULL" for its user.
        wanted << QStringLiteral("7|%1|0|%2|NULL|NULL").arg(row[0]).arg(row[1]);
        wanted << QStringLiteral("7|%1|%2|%3|0|NULL").arg(row[0]).arg(1110 + row[0]).arg(row[2]);
    }
    EXPECT_EQ(rows(kMembershipQuery), wanted);
}

TEST_P(ZoneGroups, NoGroupCheckedSaysSoAndWritesNothing)
{
    EXPECT_EQ(PlaceGroupsInZone(1, {}), SaveOutcome::Invalid);
    EXPECT_EQ(m_prompter->texts(), QStringList{QStringLiteral("No group selected.")});
    EXPECT_TRUE(rows(kMembershipQuery).isEmpty());
    EXPECT_EQ(m_tree.refreshes, 0);
}

TEST_P(ZoneGroups, RefusedInsertsLeaveTheTreeAsItWas)
{
    addUser(1111, 1);
    // Without edit rights the outcome is NotWritten, distinct from the Invalid that an empty
    // selection gives.
    processState().editRights = 0;
    const std::vector<int> groups{1};
    EXPECT_EQ(PlaceGroupsInZone(1, groups), SaveOutcome::NotWritten);
    EXPECT_TRUE(rows(kMembershipQuery).isEmpty());
    EXPECT_EQ(m_tree.refreshes, 0);
}

VIGILO_BACKENDS(ZoneGroups);

} // namespace
