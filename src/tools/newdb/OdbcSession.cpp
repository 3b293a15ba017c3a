/*
 * Wraps one ODBC environment and connection. connect() must succeed before the other calls, which
 * work on its connection handle; each statement then gets a handle of its own that is freed before
 * the call returns. Driver diagnostics are turned into text while the handle that holds them still
 * exists. runInOneTransaction() leaves autocommit off, so a later run() on the same session needs
 * a commit of its own.
 */
#include "tools/newdb/OdbcSession.h"

#include <QByteArray>

#include <array>

namespace
{

// Reads the first diagnostic record of the handle, so it must come before the handle is freed or
// used again. An SQLSTATE has five characters, which with the terminator fill the six bytes; a
// message beyond 1023 bytes arrives cut but terminated.
QString diagnostic(SQLSMALLINT handleType, SQLHANDLE handle)
{
    std::array<SQLCHAR, 6> state{};
    std::array<SQLCHAR, 1024> message{};
    SQLINTEGER nativeError = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(handleType, handle, 1, state.data(), &nativeError,
                                     message.data(), static_cast<SQLSMALLINT>(message.size()),
                                     &length)))
        return QStringLiteral("no diagnostic");
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(reinterpret_cast<char *>(state.data())),
                                       QString::fromUtf8(reinterpret_cast<char *>(message.data())));
}

} // namespace

// Order matters: a connection handle cannot be freed while connected, nor an environment while it
// has connections. connect() sets a handle back to null when its step fails, which is what these
// tests rely on.
OdbcSession::~OdbcSession()
{
    if (m_connection != SQL_NULL_HDBC) {
        SQLDisconnect(m_connection);
        SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
    }
    if (m_environment != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
}

bool OdbcSession::connect(const QString &connectionString, QString &error)
{
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_environment))) {
        m_environment = SQL_NULL_HENV;
        error = QStringLiteral("cannot allocate an ODBC environment");
        return false;
    }
    // The version has to be set before a connection handle is allocated. The number itself travels
    // in the pointer argument.
    SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION,
                  reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(SQL_OV_ODBC3)), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &m_connection))) {
        m_connection = SQL_NULL_HDBC;
        // There is no connection handle to ask yet, so the reason is read from its parent, the
        // environment.
        error = diagnostic(SQL_HANDLE_ENV, m_environment);
        return false;
    }
    QByteArray text = connectionString.toUtf8();
    const SQLRETURN rc =
        SQLDriverConnect(m_connection, nullptr, reinterpret_cast<SQLCHAR *>(text.data()), SQL_NTS,
                         nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    // A connection string can carry a password, so the UTF-8 copy is overwritten as soon as the
    // driver has read it.
    text.fill('\0');
    if (!SQL_SUCCEEDED(rc)) {
        // The message is read before the handle goes. Freeing it here keeps the destructor from
        // disconnecting a connection that was not made.
        error = diagnostic(SQL_HANDLE_DBC, m_connection);
        SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
        m_connection = SQL_NULL_HDBC;
        return false;
    }
    return true;
}

QString OdbcSession::dbmsName() const
{
    // Starts zeroed, so a failed SQLGetInfo yields an empty name, which matches neither DBMS
    // prefix of the callers.
    std::array<SQLCHAR, 64> name{};
    SQLSMALLINT length = 0;
    SQLGetInfo(m_connection, SQL_DBMS_NAME, name.data(), static_cast<SQLSMALLINT>(name.size()),
               &length);
    return QString::fromUtf8(reinterpret_cast<char *>(name.data()));
}

bool OdbcSession::run(const QString &statementText, QString &error)
{
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &statement))) {
        error = diagnostic(SQL_HANDLE_DBC, m_connection);
        return false;
    }
    QByteArray text = statementText.toUtf8();
    const bool ok =
        SQL_SUCCEEDED(SQLExecDirect(statement, reinterpret_cast<SQLCHAR *>(text.data()), SQL_NTS));
    if (!ok)
        error = diagnostic(SQL_HANDLE_STMT, statement);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return ok;
}

bool OdbcSession::runInOneTransaction(const QStringList &statements, QString &error)
{
    // If the driver refuses, the call ends before the first statement, because its effect could
    // not be rolled back.
    if (!SQL_SUCCEEDED(SQLSetConnectAttr(
            m_connection, SQL_ATTR_AUTOCOMMIT,
            reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(SQL_AUTOCOMMIT_OFF)), 0))) {
        error = QStringLiteral("the driver cannot run the statements as one transaction");
        return false;
    }
    for (const QString &statement : statements) {
        // run() has filled error by now, so the rollback, which undoes the statements before this
        // one, does not cost the message.
        if (!run(statement, error)) {
            SQLEndTran(SQL_HANDLE_DBC, m_connection, SQL_ROLLBACK);
            return false;
        }
    }
    if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, m_connection, SQL_COMMIT))) {
        error = QStringLiteral("the transaction could not be committed");
        return false;
    }
    return true;
}

std::optional<int> OdbcSession::columnSize(const QString &table, const QString &column)
{
    // For tFacility and pwd the second round asks for tfacility and pwd. A statement handle that
    // cannot be allocated ends the search at once.
    for (const auto &[tableName, columnName] :
         {std::pair{table, column}, std::pair{table.toLower(), column.toLower()}}) {
        SQLHSTMT statement = SQL_NULL_HSTMT;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &statement)))
            return std::nullopt;
        QByteArray tableBytes = tableName.toUtf8();
        QByteArray columnBytes = columnName.toUtf8();
        SQLINTEGER size = 0;
        SQLLEN indicator = 0;
        std::optional<int> found;
        // Column 7 of the SQLColumns result is COLUMN_SIZE. An unlisted column makes SQLFetch
        // return SQL_NO_DATA, which does not count as success, so found stays empty and the next
        // pair of names gets its turn.
        if (SQL_SUCCEEDED(SQLColumns(statement, nullptr, 0, nullptr, 0,
                                     reinterpret_cast<SQLCHAR *>(tableBytes.data()), SQL_NTS,
                                     reinterpret_cast<SQLCHAR *>(columnBytes.data()), SQL_NTS)) &&
            SQL_SUCCEEDED(SQLBindCol(statement, 7, SQL_C_SLONG, &size, 0, &indicator)) &&
            SQL_SUCCEEDED(SQLFetch(statement)) && indicator != SQL_NULL_DATA)
            found = size;
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        if (found)
            return found;
    }
    return std::nullopt;
}
