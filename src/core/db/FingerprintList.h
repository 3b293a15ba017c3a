#pragma once

// The stored fingerprints against which enrolment checks a new print: who
// contributed how many 800-byte template records, and the records
// themselves in the same order. Read under the database lock; the caller
// owns the list.

#include <cstdint>
#include <vector>

struct FingerprintOwner {
    std::int32_t userId = 0;
    std::int32_t count = 0; // records this user contributed, at least 1
};

struct FingerprintList {
    std::vector<FingerprintOwner> owners; // ascending user id
    std::vector<std::uint8_t> records;    // total * 800 bytes, owners' order
    std::int32_t total = 0;
};

// Replaces the list with the fingerprint users of the group's query
// (FingerprintListText): each user gives at most max_fingers_per_user of
// its stored records, and only records that are stored whole. Runs even
// while the database state is Unusable, and records its own outcome. When
// no statement can be allocated the list stays as it was.
void ReadFingerprintList(FingerprintList &list, int group);
