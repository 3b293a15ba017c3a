#pragma once

// Who owns a record of the fingerprint list, by its 0-based number among
// all the list's records. Pure function, any thread.

#include "core/db/FingerprintList.h"

#include <optional>

// The first owner whose running total of records exceeds `record`; none
// for a number outside the list (below 0, or at or past its last record).
std::optional<std::int32_t> OwnerOfRecord(const FingerprintList &list, std::int32_t record);
