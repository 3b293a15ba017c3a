#pragma once

// The rules by which ConnectDatabase recognises the data source "AUDIT" in
// the driver manager's list of system data sources and tells the kind of
// back end from its driver description.

#include "core/db/DbConnection.h"

#include <string_view>

// True for "AUDIT" in any case and of exactly five characters.
bool IsAuditDataSourceName(std::string_view name);

// Looks for "Access", "SQL Server", "Oracle" and "UniSQL", in this order, as
// case-sensitive parts of the description; each one found sets the kind
// (0, 1, 2, 3), so a later word wins. Without any of them the kind stays.
DbKind KindFromDriverDescription(std::string_view description, DbKind current);
