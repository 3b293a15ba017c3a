#include "OdbcSystemIni.h"

#include <odbcinst.h>

namespace OdbcSystemIni
{

QString auditEntry(const char *key)
{
    char value[1024] = {};
    SQLSetConfigMode(ODBC_SYSTEM_DSN);
    SQLGetPrivateProfileString("AUDIT", key, "", value, sizeof value, "odbc.ini");
    SQLSetConfigMode(ODBC_BOTH_DSN);
    return QString::fromLocal8Bit(value);
}

void removeAudit()
{
    SQLSetConfigMode(ODBC_SYSTEM_DSN);
    // Through the profile writer, which also empties the installer's cache.
    SQLWritePrivateProfileString("AUDIT", nullptr, nullptr, "odbc.ini");
    SQLSetConfigMode(ODBC_BOTH_DSN);
}

} // namespace OdbcSystemIni
