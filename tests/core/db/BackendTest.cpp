/*
 * Gives each test a database of its own and takes it away afterwards, together with the changes to
 * the settings in processState().
 */
#include "BackendTest.h"

#include "core/app/ProcessState.h"

void DatabaseFixture::startDatabase(TestBackend backend)
{
    QString reason;
    // A skip or a failed ASSERT returns from this function alone, so a SetUp with further steps
    // must check for both before it uses db().
    if (!TestDatabase::available(backend, &reason))
        GTEST_SKIP() << reason.toStdString();
    m_db = std::make_unique<TestDatabase>(backend);
    ASSERT_TRUE(m_db->ready()) << m_db->error().toStdString();
    ASSERT_TRUE(m_db->connect());
    processState().settings.max_fingers_per_user = 1;
}

void DatabaseFixture::TearDown()
{
    m_db.reset();
    processState().settings = SystemSettings{};
}

void DatabaseFixture::prepare(const QString &statement)
{
    ASSERT_TRUE(db().raw().exec(statement))
        << statement.toStdString() << ": " << db().raw().error().toStdString();
}

std::string backendTestName(const ::testing::TestParamInfo<TestBackend> &info)
{
    return TestDatabase::backendName(info.param).toStdString();
}
