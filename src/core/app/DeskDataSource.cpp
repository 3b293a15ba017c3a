/*
 * Gives the user a data source in steps that each depend on the one before: an entry already there
 * ends the work, otherwise a known driver is found, the database file is made if missing, and the
 * entry is written. Registration comes last, so a declined question or a failed creation leaves no
 * entry behind. The driver found at the start serves both the creating tool and the entry. A
 * database file that already exists is registered without a question.
 */
#include "core/app/DeskDataSource.h"

#include "core/app/DataSourceSetup.h"
#include "core/app/Prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <odbcinst.h>

namespace
{

constexpr int kNewDbTimeoutMs = 60000;

// The installed tools lie beside the program; in the build tree vigilo-newdb
// has a folder of its own.
QString newDbProgram()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath())
                               .filePath(QStringLiteral("vigilo-newdb"));
    return QFileInfo(beside).isExecutable() ? beside : QStringLiteral(VIGILO_NEWDB_BUILD_PATH);
}

bool userDataSourceExists()
{
    // User mode keeps a system entry of the same name from being counted. The mode holds for the
    // whole process, so it is set back right after the lookup.
    SQLSetConfigMode(ODBC_USER_DSN);
    char driver[512] = {};
    const int length = SQLGetPrivateProfileString(kDataSourceName.toLatin1().constData(), "Driver",
                                                  "", driver, sizeof driver, "odbc.ini");
    SQLSetConfigMode(ODBC_BOTH_DSN);
    return length > 0;
}

// The user's ODBC file, as the driver manager names it.
QString userIniPath()
{
    const QString named = qEnvironmentVariable("ODBCINI");
    return named.isEmpty() ? QDir::home().filePath(QStringLiteral(".odbc.ini")) : named;
}

// The installer writes into an existing file only; the file may come to hold
// a password, so it is the owner's alone.
bool ensureUserIniExists()
{
    QFile ini(userIniPath());
    // An existing file keeps its contents and its permissions; only a newly made one is restricted
    // to the owner.
    if (ini.exists())
        return true;
    return ini.open(QIODevice::WriteOnly) &&
           ini.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

bool registerUserDataSource(const QString &database, const QString &driver)
{
    if (!ensureUserIniExists())
        return false;
    SQLSetConfigMode(ODBC_USER_DSN);
    const QByteArray name = kDataSourceName.toLatin1();
    // The section with its driver is written first, then the entries that belong in it; the first
    // failure skips the rest.
    const bool written =
        SQLWriteDSNToIni(name.constData(), QFile::encodeName(driver).constData()) &&
        SQLWritePrivateProfileString(name.constData(), "Description", "Vigilo", "odbc.ini") &&
        SQLWritePrivateProfileString(name.constData(), "Database",
                                     QFile::encodeName(database).constData(), "odbc.ini");
    SQLSetConfigMode(ODBC_BOTH_DSN);
    return written;
}

bool createDatabase(const QString &database, const QString &driver)
{
    // Makes missing parent folders too, and succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(database).absolutePath())) {
        showMessage(QStringLiteral("The folder %1 cannot be made.")
                        .arg(QFileInfo(database).absolutePath()));
        return false;
    }
    QProcess newDb;
    newDb.setProcessChannelMode(QProcess::SeparateChannels);
    newDb.start(newDbProgram(), {QStringLiteral("--driver"), driver, database});
    // Blocks the calling thread for up to 60 seconds. The wait also fails when the tool cannot be
    // started, and a tool still running after the limit is killed when newDb is destroyed.
    const bool created = newDb.waitForFinished(kNewDbTimeoutMs) &&
                         newDb.exitStatus() == QProcess::NormalExit && newDb.exitCode() == 0;
    if (!created) {
        // The tool's own error output is preferred; when it wrote none, for example because it
        // never started, the text comes from QProcess.
        const QString reason = QString::fromLocal8Bit(newDb.readAllStandardError()).trimmed();
        showMessage(QStringLiteral("The database %1 cannot be created.\n%2")
                        .arg(database, reason.isEmpty() ? newDb.errorString() : reason));
    }
    return created;
}

} // namespace

bool WorkFolderGiven()
{
    // A variable that is set but empty counts as not given.
    return !qEnvironmentVariableIsEmpty("ODBCSYSINI");
}

QString DeskDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Keyrune/Vigilo");
}

bool SetupDeskDataSource()
{
    if (userDataSourceExists())
        return true;
    const QString driver = installedSqliteDriver();
    if (driver.isEmpty())
        return false;
    const QString database = QDir(DeskDataFolder()).filePath(kDatabaseFileName);
    if (!QFileInfo::exists(database)) {
        const PromptAnswer answer = showMessage(
            QStringLiteral("Vigilo keeps its database in %1.\nThere is none yet: create a new, "
                           "empty database there?")
                .arg(DeskDataFolder()),
            PromptIcon::Question, PromptButtons::YesNo);
        // Anything but Yes declines, including the Cancel that showMessage returns when no
        // prompter is installed.
        if (answer != PromptAnswer::Yes || !createDatabase(database, driver))
            return false;
    }
    return registerUserDataSource(database, driver);
}
