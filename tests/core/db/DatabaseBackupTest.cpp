// The copy of the database: whole and consistent while another connection
// writes, for its owner alone, never half-written; for PostgreSQL a pointer
// to pg_dump and nothing written.

#include "core/db/DatabaseBackup.h"

#include "support/DatabaseTest.h"
#include "support/RawConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/stat.h>

namespace
{

// Starts each test with group 4 and its one user 2111, so a good copy reads back as the single
// line "2111|4".
class DatabaseBackup : public DatabaseTest
{
  protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The base SetUp may have skipped or failed, which ends that function but not this one;
        // going on would add rows without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_folder.isValid());
        addGroup(4, QStringLiteral("Staff"));
        addUser(2111, 4);
    }

    bool sqlite() const { return GetParam() == TestBackend::SQLite; }
    QString target() const { return m_folder.filePath(QStringLiteral("copy.db")); }

    static QStringList users(const QString &file)
    {
        // Opens the copy as a database in its own right. If the query fails, the list holds
        // "<unreadable>", which cannot be mistaken for an empty table.
        RawConnection copy(QStringLiteral("Driver=SQLite3;Database=") + file);
        return copy.rows(QStringLiteral("select id, g_id from tUser order by id"))
            .value_or(QStringList{QStringLiteral("<unreadable>")});
    }

    QTemporaryDir m_folder;
};

TEST_P(DatabaseBackup, CopiesTheCommittedRowsWhileAWriterIsMidTransaction)
{
    if (!sqlite())
        GTEST_SKIP() << "SQLite only";
    sqlite3 *writer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(db().sqlitePath()).constData(), &writer), SQLITE_OK);
    // "begin immediate" takes the write lock at once, so during the backup user 2112 is inserted
    // but not committed. The commit follows after the backup has returned, which is why the copy
    // must hold 2111 alone.
    ASSERT_EQ(sqlite3_exec(writer,
                           "begin immediate; insert into tUser (id, g_id) values (2112, 4);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    const BackupResult result = BackupDatabase(target());
    sqlite3_exec(writer, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(writer);

    EXPECT_EQ(result.outcome, BackupOutcome::Copied) << result.message.toStdString();
    EXPECT_EQ(users(target()), QStringList{QStringLiteral("2111|4")});
    struct stat info {
    };
    ASSERT_EQ(stat(QFile::encodeName(target()).constData(), &info), 0);
    // The mask keeps the set-user, set-group and sticky bits too, so the mode must be exactly read
    // and write for the owner.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    // No temporary or journal file may be left beside the copy.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("copy.db")});
}

TEST_P(DatabaseBackup, ReplacesAnOldCopyWhole)
{
    if (!sqlite())
        GTEST_SKIP() << "SQLite only";
    QFile old(target());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // This text is no database, so the backup cannot succeed by writing into the old file as if it
    // were one; it has to replace it.
    old.write("an older copy, longer than nothing");
    old.close();
    EXPECT_EQ(BackupDatabase(target()).outcome, BackupOutcome::Copied);
    EXPECT_EQ(users(target()), QStringList{QStringLiteral("2111|4")});
}

TEST_P(DatabaseBackup, FailureWritesNothing)
{
    if (!sqlite())
        GTEST_SKIP() << "SQLite only";
    // The folder "none" does not exist, and the backup is expected to report that instead of
    // creating it.
    const QString missingFolder = m_folder.filePath(QStringLiteral("none/copy.db"));
    const BackupResult intoNowhere = BackupDatabase(missingFolder);
    EXPECT_EQ(intoNowhere.outcome, BackupOutcome::Failed);
    EXPECT_TRUE(intoNowhere.message.startsWith(QStringLiteral("Cannot create")))
        << intoNowhere.message.toStdString();

    // The database itself as the target would be replaced by its own copy.
    const BackupResult ontoItself = BackupDatabase(db().sqlitePath());
    EXPECT_EQ(ontoItself.outcome, BackupOutcome::Failed);
    EXPECT_EQ(ontoItself.message, QStringLiteral("The copy cannot replace the database itself"));
    // Looks beside the database for leftovers, files named like it with a dot and something more,
    // which a refused copy must not leave.
    EXPECT_EQ(QDir(QFileInfo(db().sqlitePath()).path())
                  .entryList({QFileInfo(db().sqlitePath()).fileName() + QStringLiteral(".*")},
                             QDir::Files),
              QStringList());
    EXPECT_EQ(db().rowCount(QStringLiteral("tUser")), 1);
}

TEST_P(DatabaseBackup, PostgreSqlNamesPgDumpAndWritesNothing)
{
    if (sqlite())
        GTEST_SKIP() << "PostgreSQL only";
    const BackupResult result = BackupDatabase(target());
    EXPECT_EQ(result.outcome, BackupOutcome::UsePgDump);
    // The expected command is put together from the data source in use, so it fits whichever test
    // cluster is running. The name is checked for being empty first, because an empty one on both
    // sides would still compare equal.
    const QString database = DataSourceEntry("Database");
    EXPECT_FALSE(database.isEmpty());
    // Compares the end of the message and leaves its opening words free to change.
    EXPECT_TRUE(result.message.endsWith(
        QStringLiteral("back it up with pg_dump, for example pg_dump -h %1 -p %2 -Fc -f FILE %3")
            .arg(DataSourceEntry("Servername"), DataSourceEntry("Port"), database)))
        << result.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target()));
}

VIGILO_BACKENDS(DatabaseBackup);

} // namespace
