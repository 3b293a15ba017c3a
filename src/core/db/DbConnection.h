#pragma once

// The one ODBC connection to the system data source "AUDIT" and the outcome
// of the last statement. Start-up creates the database lock, connects once
// (and once more after registering the data source), and shut-down
// disconnects and deletes the lock; there is no reconnection. The database
// lock serialises every statement of the process, whatever thread issues
// it; the kind and state accessors belong to the user-interface thread.
//
// The environment is opened for ODBC 2 behaviour, so that the driver
// manager reports the ODBC 2 states (S1000, S1T00, ...) that the state table
// of DbStatus.h is written in.

#include <sql.h>
#include <sqlext.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// Type of back end behind "AUDIT", chosen from the words of its driver
// description; selects the SQL type codes of the parameters (SqlTypeTable.h).
enum class DbKind : int {
    Access = 0,
    SqlServer = 1,
    Oracle = 2,
    UniSql = 3,
    NoDataSource = 99, // no system data source named "AUDIT" was found
};

// Outcome of the last statement. Only Unusable changes what the helpers do:
// it disables them (see DbHelpers.h).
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

// The database product behind the connection (from the driver's DBMS name),
// for the few places where a driver reports a standard condition in its own
// words (see DbStatus.h).
enum class DbEngine : int {
    Other = 0,
    SQLite = 1,
    PostgreSQL = 2,
};

struct DbConnection {
    SQLHENV environment = SQL_NULL_HENV;
    SQLHDBC connection = SQL_NULL_HDBC; // connected to "AUDIT" while non-null
    DbKind kind = DbKind::Access;
    DbState state = DbState::Ok;
    DbEngine engine = DbEngine::Other;
    // Created by start-up and deleted by shut-down; recursive because the
    // multi-row lock senders hold it across helpers that take it again.
    std::unique_ptr<std::recursive_mutex> lock;
    // Set the first time the state turns Unusable: the driver's SQLSTATE and
    // text of that statement. Kept until the program ends (see DbLoss.h).
    std::optional<std::string> lostReason;
    std::function<void()> onLost; // told once, when lostReason is set
    int tentativeWrites = 0;      // open TentativeWrite scopes
};

// Creates the database lock (start-up, before connecting). A second call
// keeps the existing lock.
void CreateDatabaseLock();
// Deletes the database lock (shut-down, after disconnecting). Does nothing
// when no lock was created.
void DeleteDatabaseLock();

// Where "AUDIT" is looked for: the system data sources, as start-up does in
// a work folder, or the user's as well, for the data source that a desk
// installation keeps in the user's ODBC file (core/app/DeskDataSource.h).
enum class DataSourceScope { System, UserOrSystem };

// Checks that a system data source named "AUDIT" (any case, exactly five
// characters) exists, sets the kind from its driver description, and
// connects to it with the login settings (DbLogin.h). On failure both
// handles are released; when the system data source list holds no "AUDIT"
// the kind is NoDataSource (99), which start-up answers by registering one.
bool ConnectDatabase(DataSourceScope scope = DataSourceScope::System);
// Disconnects and frees the handles that exist, and clears them.
void DisconnectDatabase();

DbKind GetDbKind();
DbState GetDbState();
void SetDbState(DbState state);
