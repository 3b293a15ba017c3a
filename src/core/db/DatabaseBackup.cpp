/*
 * Backs up the connected database according to the engine that ConnectDatabase recorded, so
 * without a connection the result is Failed. For SQLite the pages go into a temporary file beside
 * the target, which is closed, synced and then renamed over the target; a failure on the way
 * removes that file and leaves the target alone. For PostgreSQL it only composes a pg_dump command
 * line for the user to run.
 */
#include "core/db/DatabaseBackup.h"

#include "core/app/DataSourceSetup.h"
#include "core/app/ProcessState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <odbcinst.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// How long a copy waits for writers to let go before it gives up.
constexpr int kBusyPauseMs = 50;
// 200 pauses of 50 ms make about ten seconds.
constexpr int kBusyPauses = 200;

BackupResult failed(const QString &message)
{
    return {BackupOutcome::Failed, message};
}

// Closes both handles, whatever was opened.
struct Databases {
    sqlite3 *source = nullptr;
    sqlite3 *copy = nullptr;
    // sqlite3_close accepts null, so this runs whichever opens took place.
    ~Databases()
    {
        sqlite3_close(copy);
        sqlite3_close(source);
    }
};

// Copies every page; on failure the message says why.
bool copyPages(Databases &db, QString &message)
{
    sqlite3_backup *backup = sqlite3_backup_init(db.copy, "main", db.source, "main");
    if (!backup) {
        message = QString::fromUtf8(sqlite3_errmsg(db.copy));
        return false;
    }
    int rc = SQLITE_OK;
    for (int pauses = 0; pauses <= kBusyPauses; ++pauses) {
        // -1 asks for all remaining pages in one step. Busy and locked are the results that a
        // later step can get past, so any other one ends the loop.
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        sqlite3_sleep(kBusyPauseMs);
    }
    // Finishing releases the backup object on success and failure alike. rc still holds the last
    // step's result, so running out of pauses is reported as busy or locked.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        message = QString::fromUtf8(sqlite3_errstr(rc));
        return false;
    }
    return true;
}

// mkstemp makes the file for its owner alone, whatever the umask.
QByteArray newFileBeside(const QString &target)
{
    // mkstemp overwrites the X's in place, so pattern ends up as the real name. Staying in the
    // target's folder keeps the later rename within one file system.
    QByteArray pattern = QFile::encodeName(target) + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return {};
    close(fd);
    return pattern;
}

bool syncFile(const QByteArray &path)
{
    const int fd = open(path.constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

BackupResult copySqlite(const QString &sourcePath, const QString &target)
{
    const QFileInfo source(sourcePath);
    if (!source.isFile())
        return failed(QStringLiteral("No database file \"%1\"").arg(sourcePath));
    // A target that does not exist yet has an empty canonical path and so does not match; a
    // symbolic link to the source resolves to it and is refused.
    if (QFileInfo(target).canonicalFilePath() == source.canonicalFilePath())
        return failed(QStringLiteral("The copy cannot replace the database itself"));

    const QByteArray partial = newFileBeside(target);
    if (partial.isEmpty())
        return failed(QStringLiteral("Cannot create \"%1\": %2")
                          .arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    Databases db;
    QString message;
    bool copied = sqlite3_open_v2(QFile::encodeName(sourcePath).constData(), &db.source,
                                  SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (!copied)
        message = QString::fromUtf8(sqlite3_errmsg(db.source));
    copied = copied && sqlite3_open_v2(partial.constData(), &db.copy, SQLITE_OPEN_READWRITE,
                                       nullptr) == SQLITE_OK;
    // Keeps the message of a failed source open, after which db.copy is still null.
    if (!copied && message.isEmpty())
        message = QString::fromUtf8(sqlite3_errmsg(db.copy));
    copied = copied && copyPages(db, message);
    // Closed here, not in the destructor, so that the result is checked and the file is finished
    // before the sync. The null below keeps the destructor from closing it twice.
    copied = copied && sqlite3_close(db.copy) == SQLITE_OK;
    if (copied)
        db.copy = nullptr;
    copied = copied && syncFile(partial);
    // Replaces an existing target in one step. The sync comes first, so that a crash cannot leave
    // the target's name on data that never reached the disk.
    if (copied && std::rename(partial.constData(), QFile::encodeName(target).constData()) != 0) {
        message = QString::fromLocal8Bit(std::strerror(errno));
        copied = false;
    }
    if (!copied) {
        std::remove(partial.constData());
        return failed(QStringLiteral("The database could not be copied: %1").arg(message));
    }
    // Syncs the folder, which holds the new name; the result is ignored because the copy is
    // already in place.
    syncFile(QFile::encodeName(QFileInfo(target).absolutePath()));
    return {BackupOutcome::Copied, QStringLiteral("Database copied to \"%1\"").arg(target)};
}

// The server's place as the data source gives it, then the database.
QString pgDumpLine()
{
    QStringList words = {QStringLiteral("pg_dump")};
    const std::pair<const char *, QString> options[] = {{"Servername", QStringLiteral("-h")},
                                                        {"Port", QStringLiteral("-p")},
                                                        {"Username", QStringLiteral("-U")}};
    // An entry without a value drops its option: Servername db1 and Database audit alone give
    // "pg_dump -h db1 -Fc -f FILE audit".
    for (const auto &[entry, option] : options)
        if (const QString value = DataSourceEntry(entry); !value.isEmpty())
            words << option << value;
    words << QStringLiteral("-Fc -f FILE") << DataSourceEntry("Database");
    return words.join(QLatin1Char(' '));
}

} // namespace

QString DataSourceEntry(const char *entry)
{
    char value[4096] = {};
    const QByteArray name = kDataSourceName.toLatin1();
    SQLGetPrivateProfileString(name.constData(), entry, "", value, sizeof value, "odbc.ini");
    return QFile::decodeName(value);
}

BackupResult BackupDatabase(const QString &target)
{
    switch (processState().db.engine) {
    case DbEngine::PostgreSQL:
        return {BackupOutcome::UsePgDump,
                QStringLiteral("The database \"%1\" lies on a PostgreSQL server, which keeps its "
                               "own files: back it up with pg_dump, for example %2")
                    .arg(DataSourceEntry("Database"), pgDumpLine())};
    case DbEngine::SQLite:
        return copySqlite(DataSourceEntry("Database"), target);
    case DbEngine::Other:
        break;
    }
    return failed(QStringLiteral("No SQLite or PostgreSQL database is connected"));
}
