#pragma once

// One listing statement of the tree builder: allocated and executed on the
// process's connection at construction, read row by row, freed at
// destruction. The builder holds the database lock (DbLockGuard) for the
// statement's whole life. User-interface thread.

#include "core/db/DbStatement.h"

#include <QString>

#include <cstdint>
#include <string>

class TreeStatement
{
  public:
    explicit TreeStatement(const std::string &text);

    bool executed() const { return m_executed; }
    // Moves to the next row; false at the end or on failure.
    bool fetch();
    // Columns of the current row, read in column order; null reads as 0 or
    // empty.
    std::int32_t integer(SQLUSMALLINT column) const;
    QString text(SQLUSMALLINT column, int characters) const;
    // Records the outcome of the last call as the database state.
    void recordOutcome() const { m_statement.recordOutcome(); }

  private:
    DbStatement m_statement;
    bool m_executed = false;
};
