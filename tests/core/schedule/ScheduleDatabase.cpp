/*
 * Prepares the schedule tests' database and scripted prompter, writes tGroupSchedule rows, and
 * reads a zone's rows back as text for comparison.
 */
#include "ScheduleDatabase.h"

void ScheduleDatabase::SetUp()
{
    DatabaseTest::SetUp();
    m_prompter.emplace();
}

void ScheduleDatabase::TearDown()
{
    // Reverse order of SetUp: the prompter goes before the base class tears down.
    m_prompter.reset();
    DatabaseTest::TearDown();
}

void ScheduleDatabase::addRow(int zone, int group, int user, int type, std::optional<int> dayCode,
                              const QString &window)
{
    const QString day = dayCode ? QString::number(*dayCode) : QStringLiteral("null");
    // Only a null string writes null; an empty but non-null one is written as ''.
    const QString stime = window.isNull() ? QStringLiteral("null") : "'" + window + "'";
    prepare(QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) "
                           "values (%1, %2, %3, %4, %5, %6)")
                .arg(zone)
                .arg(group)
                .arg(user)
                .arg(type)
                .arg(day, stime));
}

void ScheduleDatabase::placeGroup(int zone, int group, QList<int> users)
{
    addGroup(group, QStringLiteral("G%1").arg(group));
    // Groups 1 and 2 get type 1, group 3 gets 3 for itself and 2 for its users, and higher groups
    // get their own number.
    addRow(zone, group, 0, group == 3 ? 3 : (group < 3 ? 1 : group));
    for (int user : users) {
        addUser(user, group);
        addRow(zone, group, user, group == 3 ? 2 : (group < 3 ? 1 : group), 0);
    }
}

QStringList ScheduleDatabase::scheduleRows(int zone)
{
    // SQLite sorts nulls first and PostgreSQL last; the coalesce puts them first on both.
    return rows(QStringLiteral("select zid, gid, uid, type, daycode, stime from tGroupSchedule "
                               "where zid = %1 order by gid, uid, coalesce(daycode, -1)")
                    .arg(zone));
}
