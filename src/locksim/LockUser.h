#pragma once

// One user as the lock holds it: the 120-byte user record exactly as the PC
// sent it (user ID in bytes 0-3, flags in byte 4, matching level, day
// schedules, group in byte 82, card number from byte 103) and its 800-byte
// fingerprint templates.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace locksim
{

inline constexpr std::size_t kUserRecordSize = 120;
inline constexpr std::size_t kTemplateSize = 800;
// As many as the PC can store of one user (4 + 5 x 800 = 4004 bytes).
inline constexpr std::size_t kMaxTemplatesPerUser = 5;

// Record offsets that the lock itself looks at.
namespace userrecord
{
inline constexpr std::size_t kFlags = 4;
inline constexpr std::size_t kLevel = 5;
inline constexpr std::size_t kScheduleMarker = 16;
inline constexpr std::size_t kDayCodes = 17;
inline constexpr std::size_t kStartHours = 30;
inline constexpr std::size_t kStartMinutes = 43;
inline constexpr std::size_t kEndHours = 56;
inline constexpr std::size_t kEndMinutes = 69;
inline constexpr std::size_t kDaySlots = 13;
inline constexpr std::size_t kGroup = 82;
inline constexpr std::size_t kCard = 103;
inline constexpr std::size_t kCardSize = 15;

inline constexpr std::uint8_t kFlagFingerprint = 0x01;
inline constexpr std::uint8_t kFlagGgm = 0x02;
inline constexpr std::uint8_t kFlagPassage = 0x04;
inline constexpr std::uint8_t kFlagCard = 0x08;
inline constexpr std::uint8_t kFlagManager = 0x80;
} // namespace userrecord

using UserRecord = std::array<std::uint8_t, kUserRecordSize>;
using FingerTemplate = std::array<std::uint8_t, kTemplateSize>;

struct LockUser {
    UserRecord record{};
    std::vector<FingerTemplate> templates;
};

// A user ID is four decimal digits, each 1 to 5: 1111 to 5555, 625 in all.
bool isValidUserId(std::uint32_t id);

} // namespace locksim
