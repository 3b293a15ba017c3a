/*
 * Keeps a bounded queue of events and lays it out, oldest first, as one contiguous reply.
 */
#include "locksim/AuditTrail.h"

#include "locksim/ByteOrder.h"

namespace locksim
{

namespace
{
constexpr std::size_t kReplyHeaderSize = 13;
}

void AuditTrail::append(const AuditRecord &record)
{
    // Dropping before adding keeps the reply within 13 + 16 * 32767 = 524285 bytes.
    if (m_records.size() == kMaxAuditRecords)
        m_records.pop_front();
    m_records.push_back(record);
}

std::vector<std::uint8_t> AuditTrail::encodeReply(std::uint8_t command) const
{
    // The vector starts zeroed, so bytes 1-8 go out as 0.
    std::vector<std::uint8_t> reply(kReplyHeaderSize + kAuditRecordSize * m_records.size());
    reply[0] = command;
    putLe32(reply.data() + 9, static_cast<std::uint32_t>(m_records.size()));
    std::uint8_t *out = reply.data() + kReplyHeaderSize;
    for (const AuditRecord &record : m_records) {
        record.encode(out);
        out += kAuditRecordSize;
    }
    return reply;
}

} // namespace locksim
