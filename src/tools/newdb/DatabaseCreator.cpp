#include "tools/newdb/DatabaseCreator.h"

#include "tools/newdb/SchemaScript.h"

#include <QFile>

#include <sql.h>
#include <sqlext.h>

#include <array>

namespace
{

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

QString schemaResource(const QString &dbmsName)
{
    if (dbmsName.startsWith(QLatin1String("SQLite")))
        return QStringLiteral(":/schema/schema-sqlite.sql");
    if (dbmsName.startsWith(QLatin1String("PostgreSQL")))
        return QStringLiteral(":/schema/schema-postgresql.sql");
    return QString();
}

// The environment and connection of one run, released in any case.
class Session
{
  public:
    ~Session()
    {
        if (m_connection != SQL_NULL_HDBC) {
            SQLDisconnect(m_connection);
            SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
        }
        if (m_environment != SQL_NULL_HENV)
            SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
    }

    bool connect(const QString &connectionString, QString &error)
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_environment))) {
            m_environment = SQL_NULL_HENV;
            error = QStringLiteral("cannot allocate an ODBC environment");
            return false;
        }
        SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(SQL_OV_ODBC3)), 0);
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &m_connection))) {
            m_connection = SQL_NULL_HDBC;
            error = diagnostic(SQL_HANDLE_ENV, m_environment);
            return false;
        }
        QByteArray text = connectionString.toUtf8();
        const SQLRETURN rc =
            SQLDriverConnect(m_connection, nullptr, reinterpret_cast<SQLCHAR *>(text.data()),
                             SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        text.fill('\0');
        if (!SQL_SUCCEEDED(rc)) {
            error = diagnostic(SQL_HANDLE_DBC, m_connection);
            SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
            m_connection = SQL_NULL_HDBC;
            return false;
        }
        return true;
    }

    QString dbmsName() const
    {
        std::array<SQLCHAR, 64> name{};
        SQLSMALLINT length = 0;
        SQLGetInfo(m_connection, SQL_DBMS_NAME, name.data(), static_cast<SQLSMALLINT>(name.size()),
                   &length);
        return QString::fromUtf8(reinterpret_cast<char *>(name.data()));
    }

    bool setAutoCommit(bool on)
    {
        return SQL_SUCCEEDED(SQLSetConnectAttr(m_connection, SQL_ATTR_AUTOCOMMIT,
                                               reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(
                                                   on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)),
                                               0));
    }

    bool run(const QString &statementText, QString &error)
    {
        SQLHSTMT statement = SQL_NULL_HSTMT;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &statement))) {
            error = diagnostic(SQL_HANDLE_DBC, m_connection);
            return false;
        }
        QByteArray text = statementText.toUtf8();
        const bool ok = SQL_SUCCEEDED(
            SQLExecDirect(statement, reinterpret_cast<SQLCHAR *>(text.data()), SQL_NTS));
        if (!ok)
            error = diagnostic(SQL_HANDLE_STMT, statement);
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        return ok;
    }

    bool endTransaction(bool commit)
    {
        return SQL_SUCCEEDED(
            SQLEndTran(SQL_HANDLE_DBC, m_connection, commit ? SQL_COMMIT : SQL_ROLLBACK));
    }

  private:
    SQLHENV m_environment = SQL_NULL_HENV;
    SQLHDBC m_connection = SQL_NULL_HDBC;
};

} // namespace

bool DatabaseCreator::create(const QString &connectionString)
{
    m_error.clear();
    Session session;
    if (!session.connect(connectionString, m_error))
        return false;

    const QString dbms = session.dbmsName();
    QFile schema(schemaResource(dbms));
    if (schema.fileName().isEmpty() || !schema.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("no schema for the database \"%1\"").arg(dbms);
        return false;
    }
    const QStringList statements = SchemaStatements(QString::fromUtf8(schema.readAll()));

    if (!session.setAutoCommit(false)) {
        m_error = QStringLiteral("the driver cannot run the schema as one transaction");
        return false;
    }
    for (const QString &statement : statements) {
        if (!session.run(statement, m_error)) {
            session.endTransaction(false);
            return false;
        }
    }
    if (!session.endTransaction(true)) {
        m_error = QStringLiteral("the transaction could not be committed");
        return false;
    }
    return true;
}
