#pragma once

// Storing one user read back from the lock: the reply of a record-form
// GetUser request becomes a new, unassigned row of tUser unless the
// requested user is already stored. Each decision is written to the
// operation log. Reads only the bytes the reply holds. User-interface
// thread.

#include <QString>

#include <cstdint>
#include <optional>

// The access type text for the lock's user flags: 0x01 "1", 0x08 "2", 0x09
// "4", 0x20 "9", anything else "0" (bits outside 0x39 are ignored).
QString downloadedAccessType(std::uint8_t flags);

// The status text for the lock list ("SUCCESS", "FAIL", "Same ID exists.
// Not Downloaded."), or no value when the reply is too short to hold a user
// record.
std::optional<QString> StoreDownloadedUser(int requestedId);
