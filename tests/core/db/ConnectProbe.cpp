// vigilo_db_connect_probe: runs ConnectDatabase in a process of its own, on
// the ODBC configuration that the caller chose with ODBCSYSINI and ODBCINI
// (the driver manager keeps a data source's definition for the life of a
// process, so every definition gets a fresh process).
//
//   vigilo_db_connect_probe [NEXT_ODBC_INI]
//
// Prints one line per attempt: "connect=<0|1> kind=<n> handles=<0|1>
// insert=<0|1|->". After a successful connect it inserts group 7 "Door"
// with the SQL types of the kind. With NEXT_ODBC_INI it then puts that file
// in place of the system data sources and connects once more, as start-up
// does after registering the data source.

#include "core/app/ProcessState.h"
#include "core/db/DbConnection.h"
#include "core/db/DbDescriptors.h"
#include "core/db/DbHelpers.h"
#include "core/db/EditRights.h"
#include "core/db/SqlTypeTable.h"

#include <QFile>

#include <cstdio>

namespace
{

void attempt()
{
    const bool connected = ConnectDatabase();
    const DbConnection &db = processState().db;
    const bool handles = db.environment != SQL_NULL_HENV || db.connection != SQL_NULL_HDBC;
    const char *insert = "-";
    if (connected) {
        processState().editRights = EditRights::All;
        const SqlTypeRow &types = CurrentSqlTypes();
        SQLINTEGER id = 7;
        SQLLEN idLength = 4;
        const char name[] = "Door";
        SQLLEN nameLength = 4;
        const ParamDesc params[] = {
            {"id", SQL_C_LONG, types.integer, &id, &idLength},
            {"name", SQL_C_CHAR, types.variableCharacter, name, &nameLength}};
        insert = InsertRow("tGroup", params) ? "1" : "0";
    }
    std::printf("connect=%d kind=%d handles=%d insert=%s\n", connected ? 1 : 0,
                static_cast<int>(GetDbKind()), handles ? 1 : 0, insert);
    DisconnectDatabase();
}

} // namespace

int main(int argc, char *argv[])
{
    CreateDatabaseLock();
    attempt();
    if (argc > 1) {
        const QString next = QString::fromLocal8Bit(argv[1]);
        const QString target = qEnvironmentVariable("ODBCSYSINI") + QStringLiteral("/odbc.ini");
        QFile::remove(target);
        if (!QFile::copy(next, target))
            return 1;
        attempt();
    }
    DeleteDatabaseLock();
    return 0;
}
