#pragma once

// The one ODBC connection to the data source "AUDIT" and the outcome of the
// last statement. Opened once by start-up, closed once by shut-down; there is
// no reconnection. The database lock serialises every statement of the
// process, whatever thread issues it.

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <mutex>

enum class DbKind : int {
    Access = 0,
    SqlServer = 1,
    Oracle = 2,
    UniSql = 3,
    NoDataSource = 99,
};

enum class DbState : int {
    Ok = 0,
    Warning = 1,
    Unusable = 2,
    IntegrityViolation = 3,
    AccessDenied = 4,
    OutOfMemory = 5,
    TimedOut = 6,
    NotSupported = 7,
    DriverManagerError = 8,
};

struct DbConnection {
    SQLHENV environment = SQL_NULL_HENV;
    SQLHDBC connection = SQL_NULL_HDBC;
    DbKind kind = DbKind::Access;
    DbState state = DbState::Ok;
    // Created by start-up and deleted by shut-down; recursive because the
    // multi-row lock senders hold it across helpers that take it again.
    std::unique_ptr<std::recursive_mutex> lock;
};

// Connects to "AUDIT" with the login settings. On failure both handles are
// released and, when no system data source "AUDIT" exists, the kind is 99.
bool ConnectDatabase();
// Disconnects and frees the handles that exist.
void DisconnectDatabase();

DbKind GetDbKind();
DbState GetDbState();
void SetDbState(DbState state);
