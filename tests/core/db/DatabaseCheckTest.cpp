// The check for rows that the cascades never leave behind, on rows made to
// dangle by hand beside rows that are sound.

#include "core/db/DatabaseCheck.h"

#include "support/DatabaseTest.h"
#include "support/QtPrinting.h"

namespace
{

class DatabaseCheck : public DatabaseTest
{
  protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Sound: lock 1 with its settings and lock 2 under it, group 4
        // placed in lock 1 with its user, the unassigned group and the GGM
        // without rows of their own (they come with the database or not).
        addLock(0, 1, QStringLiteral("Gate"));
        addLock(1, 2, QStringLiteral("Door"));
        prepare(QStringLiteral("insert into tZone (id, name) values (1, 'Gate')"));
        addGroup(4, QStringLiteral("Staff"));
        addUser(2111, 4);
        addUser(2112, 0);
        addUser(1111, 1);
        prepare(QStringLiteral("delete from tGroup where id in (0, 1)"));
        schedule(1, 4, 0, QStringLiteral("null"));
        schedule(1, 4, 2111, QStringLiteral("0"));
        schedule(1, 1, 1111, QStringLiteral("0"));
        schedule(1, 0, 2112, QStringLiteral("0"));
    }

    void schedule(int zone, int group, int user, const QString &daycode)
    {
        prepare(QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type, daycode) "
                               "values (%1, %2, %3, 1, %4)")
                    .arg(zone)
                    .arg(group)
                    .arg(user)
                    .arg(daycode));
    }

    static QStringList listed(const DatabaseCheckResult &result)
    {
        QStringList lines;
        for (const CheckFinding &finding : result.findings)
            lines.append(QStringLiteral("%1 (%2): %3")
                             .arg(finding.what)
                             .arg(finding.keys.size())
                             .arg(finding.keys.join(QStringLiteral("; "))));
        return lines;
    }
};

TEST_P(DatabaseCheck, SoundRowsGiveNoFinding)
{
    const DatabaseCheckResult result = CheckDatabase();
    EXPECT_TRUE(result.failed.isEmpty());
    EXPECT_EQ(listed(result), QStringList());
}

TEST_P(DatabaseCheck, EachDanglingRowIsListedByItsKey)
{
    schedule(1, 4, 3111, QStringLiteral("0")); // user gone
    schedule(1, 4, 3112, QStringLiteral("2")); // user gone
    schedule(9, 4, 0, QStringLiteral("null")); // lock gone
    schedule(1, 5, 0, QStringLiteral("null")); // group gone
    addUser(3113, 5);                          // group gone
    addLock(7, 8, QStringLiteral("Orphan"));   // listed under a lock that is gone
    prepare(QStringLiteral("insert into tZone (id, name) values (6, 'Gone')"));

    const DatabaseCheckResult result = CheckDatabase();
    EXPECT_TRUE(result.failed.isEmpty());
    EXPECT_EQ(listed(result),
              (QStringList{
                  QStringLiteral("Schedule rows of missing users (2): zid 1, gid 4, uid 3111, "
                                 "daycode 0; zid 1, gid 4, uid 3112, daycode 2"),
                  QStringLiteral("Schedule rows of missing locks (1): zid 9, gid 4, uid 0, "
                                 "daycode null"),
                  QStringLiteral("Schedule rows of missing groups (1): zid 1, gid 5, uid 0, "
                                 "daycode null"),
                  QStringLiteral("Users in missing groups (1): id 3113, g_id 5"),
                  QStringLiteral("Locks under missing locks (1): id 8, zid 7"),
                  QStringLiteral("Lock settings of missing locks (1): id 6"),
              }));
}

VIGILO_BACKENDS(DatabaseCheck);

} // namespace
