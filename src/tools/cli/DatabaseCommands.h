#pragma once

// The database's upkeep and bulk entry: "db backup" (a consistent copy of
// an SQLite database, or the pg_dump line for PostgreSQL), "db check" (rows
// the cascades should never leave) and "users import" (users added in bulk
// from the user list export's columns), through the core's operations.

#include "tools/cli/CliCommand.h"

#include <vector>

std::vector<CliCommand> databaseCommands();
