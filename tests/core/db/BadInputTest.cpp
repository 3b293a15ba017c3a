/*
 * Breaks the database under the helpers in three ways: garbage in a SQLite file, a read-only
 * SQLite file, and a PostgreSQL session ended by the server. The checks then look at what the
 * helpers return and at the shared state behind GetDbState, which a failed call turns to Unusable.
 */
#include "BackendTest.h"
#include "DbRows.h"
#include "support/FilePermissionsRespected.h"

#include "core/app/ProcessState.h"
#include "core/db/DbHelpers.h"
#include "core/db/FingerprintList.h"
#include "core/db/ListHelpers.h"
#include "support/TestDatabase.h"

#include <QFile>

#include <gtest/gtest.h>

namespace
{

// Every helper fails and the state is Unusable; nothing claims success.
void expectHelpersFail()
{
    // No count can be -1, so finding it again after the select shows that the failure left the
    // variable alone.
    IntColumn count(-1);
    EXPECT_EQ(SelectWhere("tGroup", "1=1", {{count.desc("count(*)")}}), SelectResult::Failed);
    EXPECT_EQ(GetDbState(), DbState::Unusable);
    EXPECT_EQ(count.value, -1);
    // Back to Ok, so that the next check sees an Unusable set by its own call and not one left
    // over from the call before.
    SetDbState(DbState::Ok);
    EXPECT_FALSE(InsertRow("tGroup", TestParams().integer("id", 5).text("name", "G5")));
    EXPECT_EQ(GetDbState(), DbState::Unusable);
    SetDbState(DbState::Ok);
    EXPECT_FALSE(ExecuteStatement("delete from tGroup where id = 1"));
    EXPECT_EQ(GetDbState(), DbState::Unusable);
}

// Prepares the file but leaves the connect to each test, because the file has to be damaged or
// write-protected first.
class SqliteFileTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(m_db.ready()) << m_db.error().toStdString(); }

    TestDatabase m_db{TestBackend::SQLite};
};

TEST_F(SqliteFileTest, ACorruptFileFailsEveryStatement)
{
    QFile file(m_db.sqlitePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The schema on the first page stays readable, so the connect succeeds;
    // every table page behind it is garbage.
    const qint64 pageSize = 4096;
    // A file of a single page would leave nothing to overwrite, and the test would prove nothing.
    ASSERT_GT(file.size(), pageSize);
    ASSERT_TRUE(file.seek(pageSize));
    file.write(QByteArray(file.size() - pageSize, '\xA5'));
    file.close();

    ASSERT_TRUE(m_db.connect());
    // startDatabase does this for the tests derived from DatabaseFixture; this fixture is not one
    // of them.
    processState().settings.max_fingers_per_user = 1;
    expectHelpersFail();
    FingerprintList list;
    ReadFingerprintList(list, 3);
    EXPECT_EQ(list.total, 0);
    EXPECT_EQ(GetDbState(), DbState::Unusable);
}

TEST_F(SqliteFileTest, AReadOnlyFileReadsButRefusesEveryWrite)
{
    ASSERT_TRUE(QFile::setPermissions(m_db.sqlitePath(),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    {
        // Lives for the length of the block, which covers the connect, the refused writes and the
        // disconnect, and is gone before the second connection reads the file.
        const FilePermissionsRespected respected;
        ASSERT_TRUE(m_db.connect());
        IntColumn count(-1);
        EXPECT_EQ(SelectWhere("tGroup", "1=1", {{count.desc("count(*)")}}), SelectResult::Row);
        EXPECT_EQ(count.value, 2);

        EXPECT_FALSE(InsertRow("tGroup", TestParams().integer("id", 5).text("name", "G5")));
        EXPECT_EQ(GetDbState(), DbState::Unusable);
        EXPECT_FALSE(DeleteByInt("tGroup", "id", 1));
        m_db.disconnect();
    }
    // The two groups counted above are still there, so neither the insert of group 5 nor the
    // delete of group 1 reached the file.
    EXPECT_EQ(m_db.raw().rows(QStringLiteral("select id from tGroup order by id")),
              QStringList({"0", "1"}));
}

class ServerGoneTest : public DatabaseFixture
{
  protected:
    void SetUp() override { startDatabase(TestBackend::PostgreSQL); }
};

TEST_F(ServerGoneTest, ASessionEndedByTheServerDisablesTheHelpers)
{
    ASSERT_TRUE(InsertRow("tGroup", TestParams().integer("id", 4).text("name", "Staff")));
    ASSERT_TRUE(db().terminateProgramSession());

    EXPECT_FALSE(InsertRow("tGroup", TestParams().integer("id", 5).text("name", "G5")));
    EXPECT_EQ(GetDbState(), DbState::Unusable);
    IntColumn count(-1);
    EXPECT_EQ(SelectWhere("tGroup", "1=1", {{count.desc("count(*)")}}), SelectResult::Failed);
    EXPECT_EQ(count.value, -1);

    // The fingerprint list still tries, and fails with a lost connection.
    FingerprintList list;
    ReadFingerprintList(list, 3);
    EXPECT_EQ(list.total, 0);
    EXPECT_EQ(GetDbState(), DbState::Unusable);
    expectHelpersFail();
    // Two groups from the start plus Staff make 3: the row inserted before the session ended has
    // stayed, and none of the later inserts and deletes took effect.
    EXPECT_EQ(db().rowCount(QStringLiteral("tGroup")), 3);
}

} // namespace
