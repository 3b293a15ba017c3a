#include "UserFixture.h"

#include "core/app/ProcessState.h"

void UserFixture::SetUp()
{
    resetProcessState();
    m_prompter.emplace();
    QString reason;
    if (!TestDatabase::available(GetParam(), &reason))
        GTEST_SKIP() << reason.toStdString();
    m_db = std::make_unique<TestDatabase>(GetParam());
    ASSERT_TRUE(m_db->ready()) << m_db->error().toStdString();
    ASSERT_TRUE(m_db->connect());
    processState().tree.view = &m_tree;
}

void UserFixture::TearDown()
{
    m_db.reset();
    m_prompter.reset();
    resetProcessState();
}

void UserFixture::prepare(const QString &statement)
{
    ASSERT_TRUE(m_db->raw().exec(statement))
        << statement.toStdString() << ": " << m_db->raw().error().toStdString();
}

void UserFixture::remove(const QString &tableAndCondition)
{
    if (m_db->rowCount(tableAndCondition) > 0)
        prepare(QStringLiteral("delete from ") + tableAndCondition);
}

QStringList UserFixture::rows(const QString &query)
{
    const std::optional<QStringList> found = m_db->raw().rows(query);
    EXPECT_TRUE(found) << query.toStdString() << ": " << m_db->raw().error().toStdString();
    return found.value_or(QStringList{QStringLiteral("<failed>")});
}

void UserFixture::addGroup(int id, const QString &name)
{
    prepare(QStringLiteral("insert into tGroup (id, name) values (%1, '%2')").arg(id).arg(name));
}

void UserFixture::addUser(int id, int group, const QString &validtype)
{
    prepare(QStringLiteral("insert into tUser (id, g_id, fname, lname, validtype) "
                           "values (%1, %2, 'F%1', 'L%1', '%3')")
                .arg(id)
                .arg(group)
                .arg(validtype));
}

void UserFixture::addRow(int zone, int group, int user, int type, const QString &daycode,
                         const QString &stime)
{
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
    return rows(QStringLiteral("select zid, gid, uid, type, daycode, stime from tGroupSchedule "
                               "where uid = %1 order by zid, gid")
                    .arg(user));
}

std::string userBackendName(const ::testing::TestParamInfo<TestBackend> &info)
{
    return TestDatabase::backendName(info.param).toStdString();
}
