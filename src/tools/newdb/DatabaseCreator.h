#pragma once

// Creates the tables and fixed rows of a new, empty database through an
// ODBC connection string, in one transaction: on failure nothing is left
// behind. The schema (embedded from data/db) is chosen by the DBMS that the
// connection reaches: SQLite or PostgreSQL.

#include <QString>

class DatabaseCreator
{
  public:
    // True when every statement ran and was committed; otherwise error()
    // says why (the driver's message, never the connection string).
    bool create(const QString &connectionString);
    const QString &error() const { return m_error; }

  private:
    QString m_error;
};
