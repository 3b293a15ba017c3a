/*
 * Opens and closes the one ODBC connection and keeps it, with its lock, kind, engine and state, in
 * processState().db. ConnectDatabase drops any earlier connection, allocates the handles, looks
 * for the data source, logs in and probes a SQLite file; each failure ends in freeHandles, so the
 * caller finds an open connection or none. The kind outlives a failure, which lets start-up tell a
 * missing data source from a refused login. The lock and the state are not touched by connecting:
 * InitInstance sets them up around it.
 */
#include "core/db/DbConnection.h"

#include "core/app/ProcessState.h"
#include "core/db/DataSourceCheck.h"
#include "core/db/DbLogin.h"
#include "core/db/DbStatus.h"

#include <array>
#include <string_view>

namespace
{

constexpr SQLSMALLINT kNameBufferSize = 128;

// Walks the data sources of the scope until "AUDIT"; sets the kind from its
// driver description, or to NoDataSource when the list ends without it.
bool checkDataSource(DbConnection &db, DataSourceScope scope)
{
    std::array<SQLCHAR, kNameBufferSize> name{};
    std::array<SQLCHAR, kNameBufferSize> description{};
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT descriptionLength = 0;
    const SQLUSMALLINT first =
        scope == DataSourceScope::System ? SQL_FETCH_FIRST_SYSTEM : SQL_FETCH_FIRST;
    SQLUSMALLINT direction = first;
    for (;;) {
        const SQLRETURN rc =
            SQLDataSources(db.environment, direction, name.data(), kNameBufferSize, &nameLength,
                           description.data(), kNameBufferSize, &descriptionLength);
        // An error on the very first call says nothing about the list, so the kind stays as it
        // was. Any other unsuccessful result counts as the end of the list and sets NoDataSource.
        if (rc == SQL_ERROR && direction == first)
            return false;
        if (!SQL_SUCCEEDED(rc))
            break;
        if (IsAuditDataSourceName(reinterpret_cast<const char *>(name.data()))) {
            // A NoDataSource left by the check before a data-source setup is
            // no kind of back end: start again from Access.
            const DbKind current = db.kind == DbKind::NoDataSource ? DbKind::Access : db.kind;
            db.kind = KindFromDriverDescription(reinterpret_cast<const char *>(description.data()),
                                                current);
            return true;
        }
        direction = SQL_FETCH_NEXT;
    }
    db.kind = DbKind::NoDataSource;
    return false;
}

DbEngine connectedEngine(SQLHDBC connection)
{
    std::array<SQLCHAR, 64> dbmsName{};
    SQLSMALLINT length = 0;
    // Asked of the live connection, whereas the kind comes from the driver's description. A failed
    // query gives Other, which skips the SQLite probe and makes BackupDatabase refuse.
    if (!SQL_SUCCEEDED(SQLGetInfo(connection, SQL_DBMS_NAME, dbmsName.data(),
                                  static_cast<SQLSMALLINT>(dbmsName.size()), &length)))
        return DbEngine::Other;
    return EngineFromDbmsName(reinterpret_cast<const char *>(dbmsName.data()));
}

// The SQLite driver opens its file only at the first statement, so a file
// that is no database would pass the connect; reading the catalogue fails it.
bool fileIsReadable(SQLHDBC connection)
{
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement)))
        return false;
    SQLCHAR probe[] = "select count(*) from sqlite_master";
    const SQLRETURN rc = SQLExecDirect(statement, probe, SQL_NTS);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return SQL_SUCCEEDED(rc);
}

void freeHandles(DbConnection &db)
{
    // The connection goes first, because ODBC does not free an environment that still has one.
    // Each handle is set to null, so a second run finds nothing to release; SQLDisconnect's error
    // on a handle that never connected is ignored.
    if (db.connection != SQL_NULL_HDBC) {
        SQLDisconnect(db.connection);
        SQLFreeHandle(SQL_HANDLE_DBC, db.connection);
        db.connection = SQL_NULL_HDBC;
    }
    if (db.environment != SQL_NULL_HENV) {
        SQLFreeHandle(SQL_HANDLE_ENV, db.environment);
        db.environment = SQL_NULL_HENV;
    }
    db.engine = DbEngine::Other;
}

bool openHandles(DbConnection &db)
{
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &db.environment))) {
        db.environment = SQL_NULL_HENV;
        return false;
    }
    // The helpers speak ODBC 2: the driver manager then reports ODBC 2 states.
    SQLSetEnvAttr(db.environment, SQL_ATTR_ODBC_VERSION,
                  reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(SQL_OV_ODBC2)), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, db.environment, &db.connection))) {
        // Null keeps freeHandles from touching this handle; the environment opened above is left
        // for the caller to release through it.
        db.connection = SQL_NULL_HDBC;
        return false;
    }
    return true;
}

} // namespace

void CreateDatabaseLock()
{
    std::unique_ptr<std::recursive_mutex> &lock = processState().db.lock;
    // A second call keeps the existing mutex, since replacing it would destroy one that may be
    // held. It is recursive, so a thread that holds it can lock it again.
    if (!lock)
        lock = std::make_unique<std::recursive_mutex>();
}

void DeleteDatabaseLock()
{
    // No thread may hold or wait for the mutex by now; ExitInstance comes here after
    // DisconnectDatabase.
    processState().db.lock.reset();
}

bool ConnectDatabase(DataSourceScope scope)
{
    DbConnection &db = processState().db;
    freeHandles(db);
    if (!openHandles(db) || !checkDataSource(db, scope)) {
        freeHandles(db);
        return false;
    }

    DbLogin login = ReadDbLogin();
    const SQLRETURN rc =
        SQLConnect(db.connection, reinterpret_cast<SQLCHAR *>(const_cast<char *>("AUDIT")), SQL_NTS,
                   reinterpret_cast<SQLCHAR *>(login.user.data()), SQL_NTS,
                   reinterpret_cast<SQLCHAR *>(login.password.data()), SQL_NTS);
    // Overwritten before the result is looked at, so that both outcomes clear the password from
    // this buffer.
    login.password.fill('\0');
    if (!SQL_SUCCEEDED(rc)) {
        freeHandles(db);
        return false;
    }
    db.engine = connectedEngine(db.connection);
    // The probe reads a table particular to SQLite, so the engine must be known first.
    if (db.engine == DbEngine::SQLite && !fileIsReadable(db.connection)) {
        freeHandles(db);
        return false;
    }
    return true;
}

void DisconnectDatabase()
{
    freeHandles(processState().db);
}

DbKind GetDbKind()
{
    return processState().db.kind;
}

DbState GetDbState()
{
    return processState().db.state;
}

void SetDbState(DbState state)
{
    processState().db.state = state;
}
