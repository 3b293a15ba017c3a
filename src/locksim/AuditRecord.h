#pragma once

// One event of the lock's audit trail and its 16-byte form in the AuditTrail
// reply: user ID (4 bytes) and year (2 bytes) least significant byte first,
// then month, day, hour, minute, second, an unused byte, the mode, type and
// result codes and a last unused byte.

#include <QDateTime>

#include <cstddef>
#include <cstdint>

namespace locksim
{

inline constexpr std::size_t kAuditRecordSize = 16;

// Codes the lock writes for its own administrative events.
namespace audit
{
inline constexpr std::uint8_t kModeDelete = 0x40;
inline constexpr std::uint8_t kModeMenu = 0x44;
inline constexpr std::uint8_t kModeRegistration = 0x80;
inline constexpr std::uint8_t kTypeIndividualDelete = 0x06;
inline constexpr std::uint8_t kTypeUsbConnection = 0x09;
inline constexpr std::uint8_t kTypeTimeSetup = 0x11;
inline constexpr std::uint8_t kTypeUser = 0x41;
inline constexpr std::uint8_t kTypePassage = 0x45;
inline constexpr std::uint8_t kTypeCardUser = 0x48;
inline constexpr std::uint8_t kTypeGm = 0xC1;
inline constexpr std::uint8_t kTypeGgm = 0xC3;
inline constexpr std::uint8_t kTypeDeleteAllSchedule = 0xF1;
inline constexpr std::uint8_t kResultOk = 0x00;
inline constexpr std::uint8_t kResultNg = 0x01;
} // namespace audit

struct AuditRecord {
    std::uint32_t userId = 0;
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
    std::uint8_t mode = 0;
    std::uint8_t type = 0;
    std::uint8_t result = 0;

    // An event stamped with a moment of the lock's clock.
    static AuditRecord at(const QDateTime &moment, std::uint32_t userId, std::uint8_t mode,
                          std::uint8_t type, std::uint8_t result);

    void encode(std::uint8_t *out) const;
    friend bool operator==(const AuditRecord &, const AuditRecord &) = default;
};

} // namespace locksim
