#pragma once

// First-run registration of the system data source "AUDIT" for the SQLite
// database file "AUDIT.db" in the process's current folder, through the
// unixODBC installer. ODBCSYSINI chooses the folder of the system data
// sources, as unixODBC defines it. Runs on the user-interface thread during
// start-up.

#include <QString>
#include <QStringList>

inline const QString kDataSourceName = QStringLiteral("AUDIT");
inline const QString kDatabaseFileName = QStringLiteral("AUDIT.db");

// Registers "AUDIT" for "AUDIT.db" in the current folder with the SQLite3
// driver. Returns false without a message when the file is missing; shows the
// installer's first error message and returns false when every driver is
// refused.
bool SetupDataSource();

// SetupDataSource for a given folder and driver names, tried in order.
bool SetupDataSourceIn(const QString &folder, const QStringList &drivers);

// The drivers tried: the registered name "SQLite3", then the driver
// library's own path, which unixODBC accepts where no name is registered.
QStringList sqliteDriverNames();
// The first of those that the driver manager knows; empty when none is.
QString installedSqliteDriver();
