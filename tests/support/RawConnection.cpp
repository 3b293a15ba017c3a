/*
 * Talks to a database through plain ODBC calls. The constructor connects or leaves a diagnostic in
 * m_error, and rows() does the work for exec() and scalar(): it runs a statement and turns each
 * result row into one joined string. Each query has its own statement handle, freed before rows()
 * returns.
 */
#include "support/RawConnection.h"

#include "support/OdbcSandbox.h"

#include <sqlext.h>

#include <array>
#include <string>

namespace
{

// ODBC takes text through a non-const pointer, so the caller passes an array of its own, which
// must live until the call is over.
SQLCHAR *sqlText(QByteArray &text)
{
    return reinterpret_cast<SQLCHAR *>(text.data());
}

} // namespace

RawConnection::RawConnection(const QString &connectionString)
{
    OdbcSandbox::instance(); // before the process's first ODBC call
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_environment);
    // The version must be set before a connection handle can be allocated. The number itself
    // travels in the pointer argument.
    SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION,
                  reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(SQL_OV_ODBC3)), 0);
    SQLHDBC connection = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &connection);
    QByteArray text = connectionString.toUtf8();
    if (SQL_SUCCEEDED(SQLDriverConnect(connection, nullptr, sqlText(text), SQL_NTS, nullptr, 0,
                                       nullptr, SQL_DRIVER_NOPROMPT))) {
        m_connection = connection;
        return;
    }
    // The diagnostic belongs to the handle, so it must be read before the handle is freed.
    m_error = diagnostic(SQL_HANDLE_DBC, connection);
    SQLFreeHandle(SQL_HANDLE_DBC, connection);
}

RawConnection::~RawConnection()
{
    if (m_connection != SQL_NULL_HDBC) {
        // ODBC wants this order: disconnect, free the connection, then free the environment.
        SQLDisconnect(m_connection);
        SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
    }
    SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
}

bool RawConnection::exec(const QString &statement)
{
    return rows(statement).has_value();
}

std::optional<QStringList> RawConnection::rows(const QString &query)
{
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!connected() || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &statement))) {
        m_error = QStringLiteral("not connected");
        return std::nullopt;
    }
    QByteArray text = query.toUtf8();
    std::optional<QStringList> result;
    if (SQL_SUCCEEDED(SQLExecDirect(statement, sqlText(text), SQL_NTS))) {
        // A statement that succeeds without rows gives an empty list, not nullopt; exec() relies
        // on this.
        result.emplace();
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement, &columns);
        // An insert has no result columns, and fetching from it would be an error.
        while (columns > 0 && SQL_SUCCEEDED(SQLFetch(statement))) {
            QStringList cells;
            for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(columns); ++c) {
                // One cell holds up to 8191 bytes and the terminating null; longer text is cut.
                std::string buffer(8192, '\0');
                SQLLEN indicator = 0;
                SQLGetData(statement, c, SQL_C_CHAR, buffer.data(),
                           static_cast<SQLLEN>(buffer.size()), &indicator);
                cells.append(indicator == SQL_NULL_DATA ? QStringLiteral("NULL")
                                                        : QString::fromUtf8(buffer.c_str()));
            }
            result->append(cells.join(QLatin1Char('|')));
        }
    } else {
        m_error = diagnostic(SQL_HANDLE_STMT, statement);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return result;
}

std::optional<QString> RawConnection::scalar(const QString &query)
{
    const std::optional<QStringList> all = rows(query);
    if (!all || all->isEmpty())
        return std::nullopt;
    // Takes the first column of the first row: "7|Door" gives "7". A '|' inside that column would
    // end it early.
    return all->first().section(QLatin1Char('|'), 0, 0);
}

QString RawConnection::diagnostic(SQLSMALLINT handleType, SQLHANDLE handle)
{
    // An SQLSTATE is five characters and a null. Both buffers start zeroed, so they read as empty
    // texts if there is no record.
    std::array<SQLCHAR, 6> state{};
    std::array<SQLCHAR, 1024> message{};
    SQLINTEGER nativeError = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(handleType, handle, 1, state.data(), &nativeError, message.data(),
                  static_cast<SQLSMALLINT>(message.size()), &length);
    return QString::fromUtf8(reinterpret_cast<char *>(state.data())) + QLatin1Char(' ') +
           QString::fromUtf8(reinterpret_cast<char *>(message.data()));
}
