/*
 * Gives each tree test a connected database with the test's own prompter in the process state, and
 * writes facility and schedule rows with plain SQL, so the tests do not depend on the program's
 * own code for storing them.
 */
#include "TreeDatabase.h"

#include "core/app/ProcessState.h"

void TreeDatabase::SetUp()
{
    DatabaseTest::SetUp();
    processState().prompter = &m_prompter.get(); // the reset took it out
}

void TreeDatabase::addFacility(const QString &name)
{
    prepare(
        QStringLiteral("insert into tFacility (id, name, pwd) values (1, '%1', 'x')").arg(name));
}

void TreeDatabase::addScheduleRow(int zone, int group, int user, int daycode)
{
    // The group number fills both gid and type, since %2 appears twice and arg() replaces each
    // occurrence. Group 4 thus gets gid 4 and type 4.
    prepare(QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) "
                           "values (%1, %2, %3, %2, %4, '08001700')")
                .arg(zone)
                .arg(group)
                .arg(user)
                .arg(daycode));
}
