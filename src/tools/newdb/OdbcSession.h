#pragma once

// The ODBC environment and connection of one run of vigilo-newdb, released
// in any case. Errors come back as the driver's SQLSTATE and message, never
// the connection string.

#include <QString>
#include <QStringList>

#include <sql.h>
#include <sqlext.h>

#include <optional>

class OdbcSession
{
  public:
    OdbcSession() = default;
    ~OdbcSession();
    OdbcSession(const OdbcSession &) = delete;
    OdbcSession &operator=(const OdbcSession &) = delete;

    bool connect(const QString &connectionString, QString &error);
    QString dbmsName() const;
    bool run(const QString &statementText, QString &error);
    // Runs the statements as one transaction: all of them or none.
    bool runInOneTransaction(const QStringList &statements, QString &error);
    // The declared size of a column (SQLColumns' COLUMN_SIZE); none when
    // the catalog does not list it. Names are tried as written and in lower
    // case, the way a server folds unquoted names.
    std::optional<int> columnSize(const QString &table, const QString &column);

  private:
    SQLHENV m_environment = SQL_NULL_HENV;
    SQLHDBC m_connection = SQL_NULL_HDBC;
};
