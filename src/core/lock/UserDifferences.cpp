/*
 * Compares the user lists of database and lock by putting both into hash sets and testing the rows
 * of one side against the set of the other. The lock row to be spared comes in as an optional ID,
 * which firstGgmUserId can supply.
 */
#include "core/lock/UserDifferences.h"

#include "core/db/DbHelpers.h"
#include "core/lock/LockUserList.h"

#include <QSet>

namespace
{

std::vector<bool> tickedWhereMissing(const QStringList &ids, const QSet<QString> &other,
                                     const std::optional<QString> &spared)
{
    std::vector<bool> ticked;
    ticked.reserve(static_cast<std::size_t>(ids.size()));
    // Every row gets an entry, duplicates included, so the ticks stay aligned with the row
    // positions; an empty `spared` equals no ID and exempts nothing.
    for (const QString &id : ids)
        ticked.push_back(!other.contains(id) && id != spared);
    return ticked;
}

} // namespace

UserDifferences markUserDifferences(const QStringList &serverIds, const QStringList &lockIds,
                                    std::optional<int> ggmId)
{
    const QSet<QString> onServer(serverIds.begin(), serverIds.end());
    const QSet<QString> inLock(lockIds.begin(), lockIds.end());
    std::optional<QString> ggm;
    if (ggmId)
        ggm = lockUserIdText(*ggmId);
    return {tickedWhereMissing(serverIds, inLock, std::nullopt),
            tickedWhereMissing(lockIds, onServer, ggm)};
}

std::optional<int> firstGgmUserId()
{
    SQLINTEGER id = 0;
    const ColumnDesc columns[] = {{"id", SQL_C_LONG, &id, 0, nullptr}};
    if (SelectWhere("tUser", "g_id = 1", columns) != SelectResult::Row)
        return std::nullopt;
    return id;
}
