/*
 * Builds a new database for each test, runs the test's SQL on the raw connection and takes
 * everything down again. SetUp() skips the test when the backend is not available, and TearDown()
 * still runs then, with no database to drop. The add helpers all go through prepare().
 */
#include "support/DatabaseTest.h"

#include "core/app/ProcessState.h"

#include <optional>

void DatabaseTest::SetUp()
{
    resetProcessState();
    QString reason;
    if (!TestDatabase::available(GetParam(), &reason))
        GTEST_SKIP() << reason.toStdString();
    m_db = std::make_unique<TestDatabase>(GetParam());
    ASSERT_TRUE(m_db->ready()) << m_db->error().toStdString();
    ASSERT_TRUE(m_db->connect());
}

void DatabaseTest::TearDown()
{
    m_db.reset();
    resetProcessState();
}

void DatabaseTest::prepare(const QString &statement)
{
    // ASSERT leaves only this function: the calling test runs on with the failure noted.
    ASSERT_TRUE(db().raw().exec(statement))
        << statement.toStdString() << ": " << db().raw().error().toStdString();
}

QStringList DatabaseTest::rows(const QString &query)
{
    const std::optional<QStringList> found = db().raw().rows(query);
    EXPECT_TRUE(found) << query.toStdString() << ": " << db().raw().error().toStdString();
    // The marker keeps a failed query from passing as one that found no rows.
    return found.value_or(QStringList{QStringLiteral("<failed>")});
}

void DatabaseTest::addGroup(int id, const QString &name)
{
    prepare(QStringLiteral("insert into tGroup (id, name) values (%1, '%2')").arg(id).arg(name));
}

void DatabaseTest::addUser(int id, int group, const QString &validtype)
{
    // Each %1 takes the ID: addUser(7, 2) inserts (7, 2, 'F7', 'L7', '1').
    prepare(QStringLiteral("insert into tUser (id, g_id, fname, lname, validtype) "
                           "values (%1, %2, 'F%1', 'L%1', '%3')")
                .arg(id)
                .arg(group)
                .arg(validtype));
}

void DatabaseTest::addLock(int zone, int id, const QString &name)
{
    prepare(QStringLiteral("insert into tLock (zid, id, name) values (%1, %2, '%3')")
                .arg(zone)
                .arg(id)
                .arg(name));
}

std::string backendName(const ::testing::TestParamInfo<TestBackend> &info)
{
    return TestDatabase::backendName(info.param).toStdString();
}
