#pragma once

// One statement handle on the connection, allocated and freed within one
// helper call. Use it while holding the database lock (DbLockGuard).

#include "core/db/DbConnection.h"

class DbStatement
{
  public:
    // Allocates a statement on the process's connection.
    DbStatement();
    // Frees the statement (closing any open cursor).
    ~DbStatement();
    DbStatement(const DbStatement &) = delete;
    DbStatement &operator=(const DbStatement &) = delete;

    bool allocated() const { return m_handle != SQL_NULL_HSTMT; }
    SQLHSTMT handle() const { return m_handle; }

    // Records the outcome of the last call on the statement as the database
    // state; when allocation failed, the connection's diagnostic.
    DbState recordOutcome() const;

  private:
    SQLHSTMT m_handle = SQL_NULL_HSTMT;
};
