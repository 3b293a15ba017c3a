#pragma once

// The lock's view of one user: a 120-byte record, followed for a
// fingerprint user by one 800-byte template record, built from the user's
// row, card number, stored fingerprints and user schedules. Reads the
// database through the statement helpers; user-interface thread.

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::size_t kLockUserRecordSize = 120;
inline constexpr std::size_t kLockTemplateSize = 800;
inline constexpr std::size_t kLockUserWithTemplateSize = kLockUserRecordSize + kLockTemplateSize;

// Byte offsets inside the record.
namespace lockuser
{
inline constexpr std::size_t kFlags = 4;
inline constexpr std::size_t kLevel = 5;
inline constexpr std::size_t kScheduleMarker = 16;
inline constexpr std::size_t kDayCodes = 16;     // + day code 1-13
inline constexpr std::size_t kStartHours = 29;   // + day code
inline constexpr std::size_t kStartMinutes = 42; // + day code
inline constexpr std::size_t kEndHours = 55;     // + day code
inline constexpr std::size_t kEndMinutes = 68;   // + day code
inline constexpr std::size_t kGroup = 82;
inline constexpr std::size_t kCard = 103;
inline constexpr std::size_t kCardField = 15;
inline constexpr std::size_t kCardText = 14;

inline constexpr std::uint8_t kFingerprint = 0x01;
inline constexpr std::uint8_t kGgm = 0x02;
inline constexpr std::uint8_t kPassage = 0x04;
inline constexpr std::uint8_t kCardAccess = 0x08;
inline constexpr std::uint8_t kAlways = 0x40;
inline constexpr std::uint8_t kManager = 0x80;
} // namespace lockuser

// Fills `out` with the record of user `userId` of group `group` in zone
// `zone` and, for a fingerprint user, the first stored template record
// (zeros where none is stored). Returns the length written, 120 or 920;
// the rest of `out` is zero.
std::int32_t BuildUserRecord(int zone, int group, int userId,
                             std::span<std::uint8_t, kLockUserWithTemplateSize> out);
