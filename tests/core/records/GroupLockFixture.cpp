#include "GroupLockFixture.h"

#include "core/app/ProcessState.h"

void GroupLockFixture::SetUp()
{
    resetProcessState();
    QString reason;
    if (!TestDatabase::available(GetParam(), &reason))
        GTEST_SKIP() << reason.toStdString();
    m_db = std::make_unique<TestDatabase>(GetParam());
    ASSERT_TRUE(m_db->ready()) << m_db->error().toStdString();
    ASSERT_TRUE(m_db->connect());
    processState().prompter = &m_prompter.get(); // the reset took it out
    processState().tree.view = &m_tree;
    processState().tree.rootLabel = QStringLiteral("Tower");
}

void GroupLockFixture::TearDown()
{
    m_db.reset();
    resetProcessState();
}

void GroupLockFixture::prepare(const QString &statement)
{
    ASSERT_TRUE(db().raw().exec(statement))
        << statement.toStdString() << ": " << db().raw().error().toStdString();
}

void GroupLockFixture::empty(const QString &table)
{
    db().raw().exec(QStringLiteral("delete from ") + table); // no row to delete fails too
    ASSERT_EQ(db().rowCount(table), 0) << table.toStdString();
}

QStringList GroupLockFixture::rows(const QString &query)
{
    const std::optional<QStringList> found = db().raw().rows(query);
    EXPECT_TRUE(found) << query.toStdString() << ": " << db().raw().error().toStdString();
    return found.value_or(QStringList{QStringLiteral("<failed>")});
}

void GroupLockFixture::addGroup(int id, const QString &name)
{
    prepare(QStringLiteral("insert into tGroup (id, name) values (%1, '%2')").arg(id).arg(name));
}

void GroupLockFixture::addUser(int id, int group)
{
    prepare(QStringLiteral("insert into tUser (id, g_id, fname, lname, validtype) "
                           "values (%1, %2, 'F%1', 'L%1', '1')")
                .arg(id)
                .arg(group));
}

void GroupLockFixture::addLock(int zone, int id, const QString &name)
{
    prepare(QStringLiteral("insert into tLock (zid, id, name) values (%1, %2, '%3')")
                .arg(zone)
                .arg(id)
                .arg(name));
}

void GroupLockFixture::addMembership(int zone, int group, int user)
{
    prepare(QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type, daycode) "
                           "values (%1, %2, %3, %2, 0)")
                .arg(zone)
                .arg(group)
                .arg(user));
}

std::string backendName(const ::testing::TestParamInfo<TestBackend> &info)
{
    return TestDatabase::backendName(info.param).toStdString();
}
