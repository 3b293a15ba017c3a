#include "TreeDatabase.h"

#include "core/app/ProcessState.h"

void TreeDatabase::SetUp()
{
    resetProcessState();
    QString reason;
    if (!TestDatabase::available(GetParam(), &reason))
        GTEST_SKIP() << reason.toStdString();
    m_db = std::make_unique<TestDatabase>(GetParam());
    ASSERT_TRUE(m_db->ready()) << m_db->error().toStdString();
    ASSERT_TRUE(m_db->connect());
}

void TreeDatabase::TearDown()
{
    m_db.reset();
    processState().tree = TreeState{};
}

void TreeDatabase::prepare(const QString &statement)
{
    ASSERT_TRUE(db().raw().exec(statement))
        << statement.toStdString() << ": " << db().raw().error().toStdString();
}

void TreeDatabase::addFacility(const QString &name)
{
    prepare(
        QStringLiteral("insert into tFacility (id, name, pwd) values (1, '%1', 'x')").arg(name));
}

void TreeDatabase::addGroup(int id, const QString &name)
{
    prepare(QStringLiteral("insert into tGroup (id, name) values (%1, '%2')").arg(id).arg(name));
}

void TreeDatabase::addLock(int zone, int id, const QString &name)
{
    prepare(QStringLiteral("insert into tLock (zid, id, name) values (%1, %2, '%3')")
                .arg(zone)
                .arg(id)
                .arg(name));
}

void TreeDatabase::addScheduleRow(int zone, int group, int user, int daycode)
{
    prepare(QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) "
                           "values (%1, %2, %3, %2, %4, '08001700')")
                .arg(zone)
                .arg(group)
                .arg(user)
                .arg(daycode));
}

std::string treeBackendName(const ::testing::TestParamInfo<TestBackend> &info)
{
    return TestDatabase::backendName(info.param).toStdString();
}
