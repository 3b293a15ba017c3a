/*
 * Prepares the process state for the group tests and offers shortcuts for table contents. The base
 * SetUp has to run first, because it resets the state filled in here.
 */
#include "GroupLockFixture.h"

#include "core/app/ProcessState.h"

void GroupLockFixture::SetUp()
{
    DatabaseTest::SetUp();
    processState().prompter = &m_prompter.get(); // the reset took it out
    processState().tree.view = &m_tree;
    processState().tree.rootLabel = QStringLiteral("Tower");
}

void GroupLockFixture::empty(const QString &table)
{
    db().raw().exec(QStringLiteral("delete from ") + table); // no row to delete fails too
    ASSERT_EQ(db().rowCount(table), 0) << table.toStdString();
}

// The marker %2 stands twice, so the group number also becomes the type: zone 1, group 4 and user
// 1111 give (1, 4, 1111, 4, 0). User 0 makes the group's own row in the zone.
void GroupLockFixture::addMembership(int zone, int group, int user)
{
    prepare(QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type, daycode) "
                           "values (%1, %2, %3, %2, 0)")
                .arg(zone)
                .arg(group)
                .arg(user));
}
