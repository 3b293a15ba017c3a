/*
 * Turns the multi-byte fields of a reply round in place. The first byte selects the fields, and
 * for an audit trail the record count then says how far the record list is walked. Each reply must
 * pass through once, since a second pass would turn fields back.
 */
#include "transport/ReplyFixUp.h"

#include <algorithm>
#include <cstddef>

namespace talon
{

namespace
{

// Command codes whose replies carry fields to turn round. The program never
// sends 6, but its reply is converted all the same.
constexpr std::uint8_t kKind6 = 6;
constexpr std::uint8_t kKindAuditTrail = 7;
constexpr std::uint8_t kKindGetUser = 18;
constexpr std::uint8_t kKindPutUser = 19;

constexpr std::size_t kCountOffset = 9;
constexpr std::size_t kRecordsOffset = 13;
constexpr std::size_t kRecordSize = 16;

void reverse4(std::span<std::uint8_t> reply, std::size_t offset)
{
    if (offset + 4 <= reply.size())
        std::reverse(reply.begin() + offset, reply.begin() + offset + 4);
}

// The count as received: least significant byte first, signed.
std::int32_t recordCount(std::span<const std::uint8_t> reply)
{
    if (kCountOffset + 4 > reply.size())
        return 0;
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < 4; ++i)
        count |= std::uint32_t(reply[kCountOffset + i]) << (8 * i);
    return static_cast<std::int32_t>(count);
}

void fixUpAuditRecords(std::span<std::uint8_t> reply, std::int32_t count)
{
    // A negative count must stop here, because the cast below would make it huge; the size test
    // keeps the subtraction from wrapping.
    if (count <= 0 || reply.size() < kRecordsOffset)
        return;
    // Whole records only: a 50-byte reply has 37 bytes after offset 13, so two records fit and a
    // count of 5 is cut to 2.
    const std::size_t fitting = (reply.size() - kRecordsOffset) / kRecordSize;
    const std::size_t records = std::min(fitting, static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < records; ++k) {
        const std::size_t record = kRecordsOffset + kRecordSize * k;
        reverse4(reply, record);
        std::swap(reply[record + 4], reply[record + 5]);
    }
}

} // namespace

void fixUpReply(std::span<std::uint8_t> reply)
{
    if (reply.empty())
        return;
    switch (reply[0]) {
    case kKind6:
        reverse4(reply, 9);
        break;
    case kKindAuditTrail: {
        // Read before the turn: 02 00 00 00 gives 2 here, but would give 0x02000000 afterwards.
        const std::int32_t count = recordCount(reply);
        reverse4(reply, kCountOffset);
        fixUpAuditRecords(reply, count);
        break;
    }
    case kKindGetUser:
        reverse4(reply, 1);
        reverse4(reply, 5);
        break;
    case kKindPutUser:
        reverse4(reply, 5);
        break;
    default:
        break;
    }
}

} // namespace talon
