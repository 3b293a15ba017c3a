#pragma once

// The lock's audit trail: events in the order they happened, at most as many
// as one AuditTrail reply can carry ((524288 - 13) / 16 = 32767). A full
// trail drops its oldest event for each new one, as a lock's ring log does.
// Part of the lock state: one thread only.

#include "locksim/AuditRecord.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace locksim
{

inline constexpr std::size_t kMaxAuditRecords = 32767;

class AuditTrail
{
  public:
    void append(const AuditRecord &record);
    void clear() { m_records.clear(); }
    const std::deque<AuditRecord> &records() const { return m_records; }
    std::size_t size() const { return m_records.size(); }

    // The AuditTrail reply: byte 0 the command code, bytes 9-12 the record
    // count, the records from byte 13.
    std::vector<std::uint8_t> encodeReply(std::uint8_t command) const;

  private:
    std::deque<AuditRecord> m_records;
};

} // namespace locksim
