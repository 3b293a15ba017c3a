/*
 * Counts the tgroup rows with id above 0 and compares the count with the limit.
 */
#include "core/tree/GroupCount.h"

#include "core/db/DbHelpers.h"

namespace
{
constexpr int kMostGroups = 5;
}

std::optional<int> ReadGroupCount()
{
    SQLINTEGER count = 0;
    SQLLEN indicator = 0;
    const ColumnDesc columns[] = {{"count(*)", SQL_C_LONG, &count, 0, &indicator}};
    if (SelectWhere("tgroup", "id > 0", columns) != SelectResult::Row || indicator == SQL_NULL_DATA)
        return std::nullopt;
    return count;
}

bool AddGroupGreyed()
{
    // An empty optional never equals a number, so a failed read gives false.
    return ReadGroupCount() == kMostGroups;
}
