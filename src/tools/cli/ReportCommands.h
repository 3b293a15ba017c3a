#pragma once

// The reports: "audit" (the audit search of a lock, listed or as the audit
// export's CSV) and "users list" / "users export" (the user list and its
// CSV), through the same core code as the views and their Save.

#include "tools/cli/CliCommand.h"

#include <vector>

std::vector<CliCommand> reportCommands();
