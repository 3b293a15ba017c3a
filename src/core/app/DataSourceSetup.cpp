/*
 * Registers the data source by trying the drivers in order until one is accepted. For each, the
 * installer's own setup call comes first; if that is refused and the driver is present, the
 * entries are written directly. One attribute list feeds both ways. Errors are only collected
 * inside the loop, so a refusal by an early driver stays silent when a later one works.
 */
#include "core/app/DataSourceSetup.h"

#include "core/app/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>

#include <odbcinst.h>

namespace
{

using Attribute = QPair<QByteArray, QByteArray>;

// The installer's first error message, at most 100 characters.
QString firstInstallerError()
{
    DWORD code = 0;
    char message[101] = {};
    WORD length = 0;
    const RETCODE result = SQLInstallerError(1, &code, message, sizeof message, &length);
    if (result != SQL_SUCCESS && result != SQL_SUCCESS_WITH_INFO)
        return {};
    return QString::fromLocal8Bit(message);
}

// Packs the attributes in the form SQLConfigDataSource reads: each "key=value" ends in a null
// byte, and one more null ends the list, as in DSN=AUDIT, null, Description=SQLite3 Standard,
// null, and so on to the double null.
QByteArray attributeList(const QList<Attribute> &attributes)
{
    QByteArray list;
    for (const Attribute &attribute : attributes)
        list += attribute.first + '=' + attribute.second + '\0';
    return list + '\0';
}

bool driverInstalled(const QByteArray &driver)
{
    // A driver given as an absolute path needs no registration, only the file itself; any other
    // name is looked up as a section of odbcinst.ini with a Driver entry.
    if (QDir::isAbsolutePath(QFile::decodeName(driver)))
        return QFileInfo(QFile::decodeName(driver)).isFile();
    char library[1024] = {};
    return SQLGetPrivateProfileString(driver.constData(), "Driver", "", library, sizeof library,
                                      "ODBCINST.INI") > 0;
}

// The installer writes into an existing odbc.ini only.
void ensureSystemIniExists()
{
    QString folder = qEnvironmentVariable("ODBCSYSINI");
    if (folder.isEmpty())
        folder = QStringLiteral(VIGILO_ODBC_SYSCONFDIR);
    QFile ini(QDir(folder).filePath(QStringLiteral("odbc.ini")));
    // Opening for writing truncates, so only a missing file is opened; an existing one keeps its
    // other data sources.
    if (!ini.exists())
        ini.open(QIODevice::WriteOnly);
}

// For drivers without a setup routine (the SQLite one has none): the entries
// written as the setup routine would write them.
bool writeSystemDataSource(const QByteArray &driver, const QList<Attribute> &attributes,
                           QString &error)
{
    ensureSystemIniExists();
    // The mode holds for the whole process, so it is set back below whether or not the writes
    // succeed.
    SQLSetConfigMode(ODBC_SYSTEM_DSN);
    const QByteArray name = kDataSourceName.toLatin1();
    bool written = SQLWriteDSNToIni(name.constData(), driver.constData());
    // Starts at 1 because entry 0 is the DSN, already used as the section name. The first failed
    // write ends the loop.
    for (qsizetype i = 1; written && i < attributes.size(); ++i)
        written = SQLWritePrivateProfileString(name.constData(), attributes[i].first.constData(),
                                               attributes[i].second.constData(), "odbc.ini");
    if (!written)
        error = firstInstallerError();
    SQLSetConfigMode(ODBC_BOTH_DSN);
    return written;
}

} // namespace

bool SetupDataSource()
{
    return SetupDataSourceIn(QDir::currentPath(), sqliteDriverNames());
}

bool SetupDataSourceIn(const QString &folder, const QStringList &drivers)
{
    const QString path = QDir(folder).filePath(kDatabaseFileName);
    if (!QFileInfo(path).isFile())
        return false;

    // DSN first: the direct write takes the name from it and the rest after it.
    const QList<Attribute> attributes = {
        {"DSN", kDataSourceName.toLatin1()},
        {"Description", "SQLite3 Standard"},
        {"Database", QFile::encodeName(path)},
    };
    const QByteArray list = attributeList(attributes);

    QString error;
    for (const QString &name : drivers) {
        const QByteArray driver = QFile::encodeName(name);
        if (SQLConfigDataSource(nullptr, ODBC_ADD_SYS_DSN, driver.constData(), list.constData()))
            return true;
        // Read straight after the refused call, before further installer calls can replace the
        // recorded error.
        error = firstInstallerError();
        if (driverInstalled(driver) && writeSystemDataSource(driver, attributes, error))
            return true;
    }
    if (!error.isEmpty())
        showMessage(error);
    return false;
}

QStringList sqliteDriverNames()
{
    return {QStringLiteral("SQLite3"), QStringLiteral(VIGILO_SQLITE3_ODBC_DRIVER)};
}

QString installedSqliteDriver()
{
    for (const QString &name : sqliteDriverNames()) {
        if (driverInstalled(QFile::encodeName(name)))
            return name;
    }
    return {};
}
