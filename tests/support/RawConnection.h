#pragma once

// A second ODBC connection of its own, beside the program's: tests use it to
// prepare and inspect tables without going through the helpers, so the
// database state and the edit rights stay untouched.

#include <QString>
#include <QStringList>

#include <sql.h>

#include <optional>

class RawConnection
{
  public:
    // Connects with a full ODBC connection string (SQLDriverConnect).
    explicit RawConnection(const QString &connectionString);
    ~RawConnection();
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    bool connected() const { return m_connection != SQL_NULL_HDBC; }
    // The driver's message of the last failure.
    const QString &error() const { return m_error; }

    bool exec(const QString &statement);
    // Every row, each as its columns' texts joined with '|' (null as "NULL").
    std::optional<QStringList> rows(const QString &query);
    // The first column of the first row, as text.
    std::optional<QString> scalar(const QString &query);

  private:
    QString diagnostic(SQLSMALLINT handleType, SQLHANDLE handle);

    SQLHENV m_environment = SQL_NULL_HENV;
    SQLHDBC m_connection = SQL_NULL_HDBC;
    QString m_error;
};
