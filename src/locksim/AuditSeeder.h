#pragma once

// Fills the audit trail with made-up but plausible door events (passes by
// fingerprint and card, refusals, failed matches, mode changes), one every
// three minutes up to the lock's current time, for demonstrations and tests
// that need a long trail. The same count always gives the same events.
// Runs at start, before the lock serves any connection.

#include "locksim/LockState.h"

namespace locksim
{

// Appends count events; a full trail drops its oldest ones.
void seedAudit(LockState &state, int count);

// The k-th user ID in ascending order (0 gives 1111), k below 625.
std::uint32_t userIdAt(int k);

} // namespace locksim
