#pragma once

// The declared size of a column as the database's catalog reports it
// (SQLColumns, COLUMN_SIZE), so that a value is not written into a column
// too narrow for it. The table and column are looked up as written, then in
// lower case, the way a server folds unquoted names. The catalog call
// leaves the database state as it is. User-interface thread.

#include <optional>
#include <string_view>

// None while the helpers are disabled, or when the catalog does not list
// the column.
std::optional<int> ReadColumnSize(std::string_view table, std::string_view column);
