#pragma once

// One event of the lock's audit log as the AuditTrail reply carries it, and
// the decoding of that reply. Decoding reads only whole records that lie
// within the reply, whatever record count the reply states. Pure functions,
// usable from any thread.

#include <cstdint>
#include <span>
#include <vector>

inline constexpr std::size_t kAuditCountOffset = 9;
inline constexpr std::size_t kAuditRecordsOffset = 13;
inline constexpr std::size_t kAuditRecordSize = 16;

struct AuditRecord {
    std::uint16_t userId = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::uint8_t mode = 0;
    std::uint8_t type = 0;
    std::uint8_t result = 0;
};

// Reads one record of 16 bytes as delivered after the transport's fix-up.
AuditRecord decodeAuditRecord(const std::uint8_t *in);

// The records of an AuditTrail reply, in reply order: none when the reply is
// shorter than its header or its count is 0 or less.
std::vector<AuditRecord> decodeAuditReply(std::span<const std::uint8_t> reply);
