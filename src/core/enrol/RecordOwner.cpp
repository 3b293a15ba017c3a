/*
 * Finds a record's owner by adding up the owners' counts: with counts 2 and 3, record 2 belongs to
 * the second.
 */
#include "core/enrol/RecordOwner.h"

std::optional<std::int32_t> OwnerOfRecord(const FingerprintList &list, std::int32_t record)
{
    if (record < 0)
        return std::nullopt;
    std::int64_t total = 0;
    for (const FingerprintOwner &owner : list.owners) {
        total += owner.count;
        if (total > record)
            return owner.userId;
    }
    return std::nullopt;
}
