/*
 * Points ODBC at a private folder and fills it with ini files. The constructor sets the
 * environment and writes all three files, with empty data sources, so the driver manager finds a
 * complete set at its first call. Later calls replace a whole file each.
 */
#include "support/OdbcSandbox.h"

#include <QDir>
#include <QFile>

namespace
{

void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
}

} // namespace

OdbcSandbox &OdbcSandbox::instance()
{
    // Built at the first call and kept until the process ends, when the temporary folder goes too.
    static OdbcSandbox sandbox;
    return sandbox;
}

OdbcSandbox::OdbcSandbox() : m_dir(QDir::tempPath() + QStringLiteral("/vigilo-odbc-XXXXXX"))
{
    qputenv("ODBCSYSINI", QFile::encodeName(m_dir.path()));
    qputenv("ODBCINI", QFile::encodeName(m_dir.filePath(QStringLiteral("user-odbc.ini"))));
    m_drivers.insert(QStringLiteral("SQLite3"), sqliteDriverLibrary());
    writeDrivers();
    writeSystemDataSources(QString());
    writeUserDataSources(QString());
}

void OdbcSandbox::addDriver(const QString &name, const QString &library)
{
    // A name already present gets the new library, and the file is then rewritten from the whole
    // map.
    m_drivers.insert(name, library);
    writeDrivers();
}

void OdbcSandbox::writeSystemDataSources(const QString &iniText) const
{
    writeFile(m_dir.filePath(QStringLiteral("odbc.ini")), iniText);
}

void OdbcSandbox::writeUserDataSources(const QString &iniText) const
{
    writeFile(m_dir.filePath(QStringLiteral("user-odbc.ini")), iniText);
}

QString OdbcSandbox::sqliteDriverLibrary()
{
    return QStringLiteral(VIGILO_SQLITE_ODBC_DRIVER);
}

QString OdbcSandbox::section(const QString &name, const QMap<QString, QString> &entries)
{
    // Name "A" with Driver set to "x.so" gives "[A]", then "Driver=x.so", each on its own line;
    // keys come in sorted order.
    QString text = QLatin1Char('[') + name + QStringLiteral("]\n");
    for (auto it = entries.begin(); it != entries.end(); ++it)
        text += it.key() + QLatin1Char('=') + it.value() + QLatin1Char('\n');
    return text;
}

void OdbcSandbox::writeDrivers() const
{
    QString text;
    for (auto it = m_drivers.begin(); it != m_drivers.end(); ++it)
        text += section(it.key(), {{QStringLiteral("Driver"), it.value()}});
    writeFile(m_dir.filePath(QStringLiteral("odbcinst.ini")), text);
}
