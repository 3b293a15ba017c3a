#pragma once

// Reads and clears the system data source "AUDIT" through the ODBC installer
// (the installer caches the files it reads, so tests go through it too).

#include <QString>

namespace OdbcSystemIni
{
// An entry of the system data source "AUDIT"; empty when it is missing.
QString auditEntry(const char *key);
void removeAudit();
} // namespace OdbcSystemIni
