#pragma once

// The statement helpers that every other part of the program uses to read
// and write the database through the one connection. Each helper returns
// its failure value at once while the database state is Unusable (2); asks
// the edit authority first when it writes (insert: add, update: modify,
// delete: delete), before it takes the lock; then takes the database lock,
// runs one statement, records the statement's outcome as the database
// state, frees the statement and leaves the lock. Helpers show no message
// of their own (the edit-authority refusal is the only one) and never call
// one another while holding the lock. The lock keeps statements of
// different threads apart; the program calls the helpers, and reads the
// database state, on the user-interface thread. The select, insert and
// update helpers need at least one descriptor.
//
// Example: reading the administrator password
//     char pwd[TextBufferSize(20)] = {};
//     SQLLEN pwdLength = 0;
//     const ColumnDesc columns[] = {{"pwd", SQL_C_CHAR, pwd, sizeof pwd, &pwdLength}};
//     if (SelectById("tFacility", 1, columns) == SelectResult::Row) ...

#include "core/db/DbDescriptors.h"

#include <span>
#include <string_view>

enum class SelectResult : int {
    Failed = 0, // the statement failed, or the helpers are disabled
    Row = 1,    // the first row was fetched into the buffers
    NoRow = 2,  // the statement ran and returned no row; buffers untouched
};

// Runs SelectByIdText / SelectWhereText and fetches the first row only.
SelectResult SelectById(std::string_view table, int id, std::span<const ColumnDesc> columns);
SelectResult SelectWhere(std::string_view table, std::string_view condition,
                         std::span<const ColumnDesc> columns);
// "select ... from T where C=?" with the text bound as the one parameter, so
// any characters are safe; fetches the first row only.
SelectResult SelectByText(std::string_view table, std::string_view column, std::string_view value,
                          std::span<const ColumnDesc> columns);
// "select ... from T where <condition>" whose one "?" takes the text as a
// bound parameter; fetches the first row only.
SelectResult SelectWhereBound(std::string_view table, std::string_view condition,
                              std::string_view value, std::span<const ColumnDesc> columns);

// Prepare and execute with every descriptor bound as an input parameter;
// true when both succeed.
bool InsertRow(std::string_view table, std::span<const ParamDesc> params);
bool UpdateById(std::string_view table, int id, std::span<const ParamDesc> params);
bool UpdateWhere(std::string_view table, std::string_view condition,
                 std::span<const ParamDesc> params);

// Deletes the rows whose column equals the value; DeleteByText passes the
// text as a bound parameter, so any characters are safe.
bool DeleteByInt(std::string_view table, std::string_view column, int value);
bool DeleteByText(std::string_view table, std::string_view column, std::string_view value);

// Prepares and executes a finished statement; commits on success, rolls
// back on failure (no transaction call when preparing fails).
bool ExecuteStatement(std::string_view statement);
