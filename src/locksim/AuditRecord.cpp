/*
 * Splits a moment into the calendar fields of one audit event and later writes them at fixed
 * offsets into a buffer that the caller supplies.
 */
#include "locksim/AuditRecord.h"

#include "locksim/ByteOrder.h"

namespace locksim
{

AuditRecord AuditRecord::at(const QDateTime &moment, std::uint32_t userId, std::uint8_t mode,
                            std::uint8_t type, std::uint8_t result)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    return AuditRecord{userId,
                       static_cast<std::uint16_t>(date.year()),
                       static_cast<std::uint8_t>(date.month()),
                       static_cast<std::uint8_t>(date.day()),
                       static_cast<std::uint8_t>(time.hour()),
                       static_cast<std::uint8_t>(time.minute()),
                       static_cast<std::uint8_t>(time.second()),
                       mode,
                       type,
                       result};
}

void AuditRecord::encode(std::uint8_t *out) const
{
    // The caller provides room for kAuditRecordSize bytes, as nothing here checks it. Year 2025
    // (0x07E9) becomes E9 07 at offsets 4 and 5.
    putLe32(out, userId);
    putLe16(out + 4, year);
    out[6] = month;
    out[7] = day;
    out[8] = hour;
    out[9] = minute;
    out[10] = second;
    // Written explicitly, so that a reused buffer leaves no old byte here.
    out[11] = 0;
    out[12] = mode;
    out[13] = type;
    out[14] = result;
    out[15] = 0;
}

} // namespace locksim
