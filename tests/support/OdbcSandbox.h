#pragma once

// The ODBC configuration of a test process: a private folder that holds the
// drivers (odbcinst.ini), the system data sources (odbc.ini) and the user's
// data sources (user-odbc.ini), chosen through ODBCSYSINI and ODBCINI. The
// driver manager reads these paths once, at the process's first ODBC call,
// so instance() must come first. It also keeps the entries of a data source
// that it has looked up (its Driver above all, keyed by the exact section
// name) for the rest of the process: a test process defines "AUDIT" once,
// and tests of other definitions run in a process of their own.

#include <QMap>
#include <QString>
#include <QTemporaryDir>

class OdbcSandbox
{
  public:
    static OdbcSandbox &instance();

    QString folder() const { return m_dir.path(); }

    // Registers a driver section (name -> shared library); "SQLite3" names
    // the SQLite3 ODBC driver from the start.
    void addDriver(const QString &name, const QString &library);
    // Replaces the system data sources with this odbc.ini text.
    void writeSystemDataSources(const QString &iniText) const;
    // Replaces the user's data sources with this odbc.ini text.
    void writeUserDataSources(const QString &iniText) const;

    // The SQLite3 ODBC driver library found when the build was configured.
    static QString sqliteDriverLibrary();
    // An odbc.ini section: "[name]" and "key=value" lines.
    static QString section(const QString &name, const QMap<QString, QString> &entries);

  private:
    OdbcSandbox();
    void writeDrivers() const;

    QTemporaryDir m_dir;
    QMap<QString, QString> m_drivers;
};
