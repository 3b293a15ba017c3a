/*
 * Turns the raw reply to an audit request into records. The reply decoder works out how many whole
 * records are present and passes each one's start to the record decoder, which checks no length
 * itself and needs 16 readable bytes.
 */
#include "core/lock/AuditRecord.h"

#include "core/lock/LockBytes.h"

#include <algorithm>

AuditRecord decodeAuditRecord(const std::uint8_t *in)
{
    AuditRecord record;
    // Bytes 0-3 and 4-5 arrive reversed by the transport library.
    record.userId = static_cast<std::uint16_t>(lockbytes::getBe32(in));
    // The high byte comes first: 0x07 and 0xD0 give 2000. Date and time values are not
    // range-checked here.
    record.year = in[4] << 8 | in[5];
    record.month = in[6];
    record.day = in[7];
    record.hour = in[8];
    record.minute = in[9];
    record.second = in[10];
    // Byte 11 is skipped.
    record.mode = in[12];
    record.type = in[13];
    record.result = in[14];
    return record;
}

std::vector<AuditRecord> decodeAuditReply(std::span<const std::uint8_t> reply)
{
    std::vector<AuditRecord> records;
    if (reply.size() < kAuditRecordsOffset)
        return records;
    // Read as signed, so 0xFFFFFFFF becomes -1 and yields no records.
    const auto count = static_cast<std::int32_t>(lockbytes::getBe32(&reply[kAuditCountOffset]));
    if (count <= 0)
        return records;
    // The lock's count is not trusted beyond the bytes that arrived.
    const std::size_t fitting = (reply.size() - kAuditRecordsOffset) / kAuditRecordSize;
    // A 50-byte reply stating 5 records has room for (50 - 13) / 16 = 2, so two are decoded.
    const std::size_t wanted = std::min(fitting, static_cast<std::size_t>(count));
    records.reserve(wanted);
    for (std::size_t k = 0; k < wanted; ++k)
        records.push_back(decodeAuditRecord(&reply[kAuditRecordsOffset + k * kAuditRecordSize]));
    return records;
}
