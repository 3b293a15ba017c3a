/*
 * Prepares the surroundings of a user record test and gives it direct SQL access to the two tables
 * it checks. The base class brings up the database first, then the prompter and the tree view are
 * put in place; teardown runs the other way round. The helpers write and read tUser and
 * tGroupSchedule past the record functions, so a test compares stored rows and not what those
 * functions report.
 */
#include "UserFixture.h"

#include "core/app/ProcessState.h"

void UserFixture::SetUp()
{
    DatabaseTest::SetUp();
    // A skip or fatal failure in the base set-up only returns from that function, so it has to be
    // asked for here. The prompter then stays empty, which the reset in TearDown allows.
    if (IsSkipped() || HasFatalFailure())
        return;
    m_prompter.emplace();
    // The process state now points at a member of this fixture, so the pointer is good only while
    // the fixture lives.
    processState().tree.view = &m_tree;
}

void UserFixture::TearDown()
{
    m_prompter.reset();
    DatabaseTest::TearDown();
}

void UserFixture::remove(const QString &tableAndCondition)
{
    // Counting first means prepare is never handed a delete that finds no row. The text follows
    // "from" directly, so it can carry a condition, as in "tUser where id = 2222".
    if (db().rowCount(tableAndCondition) > 0)
        prepare(QStringLiteral("delete from ") + tableAndCondition);
}

void UserFixture::addRow(int zone, int group, int user, int type, const QString &daycode,
                         const QString &stime)
{
    // daycode and stime go in without added quotes, so "null" becomes a real SQL null and a text
    // must bring its own quotes.
    prepare(QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) "
                           "values (%1, %2, %3, %4, %5, %6)")
                .arg(zone)
                .arg(group)
                .arg(user)
                .arg(type)
                .arg(daycode, stime));
}

QStringList UserFixture::userRow(int id)
{
    return rows(QStringLiteral("select id, g_id, fname, lname, validtype from tUser where id = %1")
                    .arg(id));
}

QStringList UserFixture::membership(int user)
{
    // The fixed order lets tests compare the whole list, whichever order the database would return
    // the rows in.
    return rows(QStringLiteral("select zid, gid, uid, type, daycode, stime from tGroupSchedule "
                               "where uid = %1 order by zid, gid")
                    .arg(user));
}
