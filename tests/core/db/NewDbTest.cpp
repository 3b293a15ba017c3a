/*
 * Starts the database creation tool as a separate process and judges it from outside, by its exit
 * code, its error text and what a raw connection then finds. The file tests give it a path in a
 * temporary folder; the server tests give it a connect string for the fixture's PostgreSQL
 * database. Both compare table contents with one shared list of row counts. The expected exit
 * codes are 0 for success, 1 for a refused or failed run and 2 for wrong arguments.
 */
#include "BackendTest.h"

#include "support/OdbcSandbox.h"
#include "support/RawConnection.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace
{

// The default of -1 matches none of the expected exit codes, so a run without a usable result
// fails the test that asked for it.
struct ToolRun {
    int exitCode = -1;
    QString errorText;
};

ToolRun runNewDb(const QStringList &arguments)
{
    OdbcSandbox::instance(); // the tool finds the SQLite3 driver through the sandbox
    QProcess process;
    process.start(QString::fromUtf8(TestPaths::newDbTool), arguments);
    // The exit code means something only after a normal exit, so a crash, like a run over 60
    // seconds, gives the default result.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

// Lower case suits both databases: PostgreSQL folds unquoted names to it, and SQLite ignores case
// in table names.
const QStringList kTables = {"tfacility", "tgroup", "tgroupschedule", "tholiday",
                             "tlock",     "tuser",  "tzone"};

// Gives one "table=count" text per table, in the order of kTables. A query without a value gives
// "missing", so a failed comparison names the table concerned.
QStringList contents(RawConnection &raw)
{
    QStringList found;
    for (const QString &table : kTables) {
        const std::optional<QString> count =
            raw.scalar(QStringLiteral("select count(*) from ") + table);
        found.append(table + QLatin1Char('=') + count.value_or(QStringLiteral("missing")));
    }
    return found;
}

// Must keep the order of kTables, as the lists are compared place by place. The two rows of tgroup
// are the fixed groups.
const QStringList kNewContents = {"tfacility=0", "tgroup=2", "tgroupschedule=0", "tholiday=0",
                                  "tlock=0",     "tuser=0",  "tzone=0"};

TEST(NewDbFileTest, CreatesTheSevenTablesWithTheFixedGroups)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("AUDIT.db"));
    ASSERT_EQ(runNewDb({path}).exitCode, 0);
    RawConnection raw(QStringLiteral("Driver=SQLite3;Database=") + path);
    ASSERT_TRUE(raw.connected()) << raw.error().toStdString();
    EXPECT_EQ(contents(raw), kNewContents);
    EXPECT_EQ(raw.rows(QStringLiteral("select id, name from tGroup order by id")),
              QStringList({"0|Unassigned", "1|GGM"}));
}

// It holds fingerprint templates and the password's hash.
TEST(NewDbFileTest, TheNewFileIsTheOwnersAloneWhateverTheUmask)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("AUDIT.db"));
    // The child process inherits the umask, and 0 masks nothing, so the narrow permissions must
    // come from the tool itself. The old value is put back before an assertion can leave the test.
    const mode_t previous = ::umask(0);
    const ToolRun run = runNewDb({path});
    ::umask(previous);
    ASSERT_EQ(run.exitCode, 0) << run.errorText.toStdString();
    struct stat status = {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // The mask drops the file type bits; 0600 is read and write for the owner and nothing for the
    // rest.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// A file made with the column's original size: widened, its row kept; a
// second run finds nothing to do.
TEST(NewDbFileTest, UpgradeWidensThePasswordColumnKeepingTheRow)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("AUDIT.db"));
    ASSERT_EQ(runNewDb({path}).exitCode, 0);
    {
        // The inner block ends this connection's life before the tool opens the same file.
        RawConnection raw(QStringLiteral("Driver=SQLite3;Database=") + path);
        ASSERT_TRUE(raw.exec(QStringLiteral("drop table tFacility")));
        ASSERT_TRUE(raw.exec(QStringLiteral(
            "create table tFacility (id integer, name varchar(20), pwd varchar(20))")));
        ASSERT_TRUE(raw.exec(
            QStringLiteral("insert into tFacility values (1, 'Tower', 'secret')")));
    }
    const ToolRun run = runNewDb({QStringLiteral("--upgrade"), path});
    ASSERT_EQ(run.exitCode, 0) << run.errorText.toStdString();
    RawConnection raw(QStringLiteral("Driver=SQLite3;Database=") + path);
    EXPECT_EQ(raw.rows(QStringLiteral("select id, name, pwd from tFacility")),
              QStringList{"1|Tower|secret"});
    // SQLite does not enforce a varchar length, so the width is checked in the table's
    // declaration, which sqlite_master keeps as text.
    EXPECT_TRUE(raw.scalar(QStringLiteral("select sql from sqlite_master where name = "
                                          "'tFacility'"))
                    .value_or(QString())
                    .contains(QStringLiteral("pwd varchar(128)")));
    EXPECT_EQ(runNewDb({QStringLiteral("--upgrade"), path}).exitCode, 0);
    // An upgrade needs an existing file; a path with none ends with 1.
    EXPECT_EQ(runNewDb({QStringLiteral("--upgrade"), folder.filePath("none.db")}).exitCode, 1);
}

TEST(NewDbFileTest, LeavesAnExistingFileAsItIs)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("AUDIT.db"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    // Closing writes out the buffered bytes, so the tool meets the full content.
    file.close();
    const ToolRun run = runNewDb({path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errorText.contains(QStringLiteral("exists")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep me"));
}

TEST(NewDbFileTest, AFailedCreationLeavesNoFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("AUDIT.db"));
    // An unknown driver makes the creation fail. A file left behind would make the next run stop
    // with "exists", so none may remain.
    const ToolRun run =
        runNewDb({QStringLiteral("--driver"), QStringLiteral("NoSuchDriver"), path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(NewDbFileTest, WrongUsageSaysHow)
{
    EXPECT_EQ(runNewDb({}).exitCode, 2);
    EXPECT_EQ(runNewDb({QStringLiteral("a.db"), QStringLiteral("b.db")}).exitCode, 2);
}

class NewDbOdbcTest : public DatabaseFixture
{
  protected:
    void SetUp() override { startDatabase(TestBackend::PostgreSQL); }
    // Joins the base connect string from the environment with the database and user that the
    // fixture's own connection reports, so that the tool works in the very database the test looks
    // at.
    QString connection();
};

// Through --odbc into an empty PostgreSQL database; a second run finds the
// tables there and changes nothing.
QString NewDbOdbcTest::connection()
{
    return qEnvironmentVariable("VIGILO_TEST_PG_CONNECT") + QStringLiteral(";Database=") +
           db().raw().scalar(QStringLiteral("select current_database()")).value_or(QString()) +
           QStringLiteral(";Uid=") +
           db().raw().scalar(QStringLiteral("select current_user")).value_or(QString());
}

TEST_F(NewDbOdbcTest, CreatesTheTablesInAnEmptyServerDatabaseOnce)
{
    // Cascade takes the fixture's tables along with the schema. The schema is then made anew,
    // because unqualified tables normally go into public.
    ASSERT_TRUE(db().raw().exec(QStringLiteral("drop schema public cascade")));
    ASSERT_TRUE(db().raw().exec(QStringLiteral("create schema public")));
    const QString connect = connection();
    ASSERT_EQ(runNewDb({QStringLiteral("--odbc"), connect}).exitCode, 0);
    EXPECT_EQ(contents(db().raw()), kNewContents);

    // This row would be lost if the second run made the tables again.
    ASSERT_TRUE(
        db().raw().exec(QStringLiteral("insert into tHoliday (id, name) values (1, 'Kept')")));
    EXPECT_EQ(runNewDb({QStringLiteral("--odbc"), connect}).exitCode, 1);
    EXPECT_EQ(db().rowCount(QStringLiteral("tHoliday")), 1);
}

TEST_F(NewDbOdbcTest, UpgradeWidensThePasswordColumnOfAServerDatabase)
{
    // The catalogue holds unquoted names in lower case, and these string comparisons heed case.
    const QString width = QStringLiteral(
        "select character_maximum_length from information_schema.columns "
        "where table_name = 'tfacility' and column_name = 'pwd'");
    // Narrowed to 20 first, so that a width of 128 afterwards shows the upgrade's work.
    prepare(QStringLiteral("alter table tFacility alter column pwd type varchar(20)"));
    prepare(QStringLiteral("insert into tFacility values (1, 'Tower', 'secret')"));
    const ToolRun run = runNewDb({QStringLiteral("--upgrade"), QStringLiteral("--odbc"), connection()});
    ASSERT_EQ(run.exitCode, 0) << run.errorText.toStdString();
    EXPECT_EQ(db().raw().scalar(width), QStringLiteral("128"));
    EXPECT_EQ(db().raw().rows(QStringLiteral("select id, name, pwd from tFacility")),
              QStringList{"1|Tower|secret"});
}

} // namespace
