#pragma once

// Command codes of the requests the PC sends (byte 0 of a request; every
// reply starts with the code of its request).

#include <cstdint>

namespace locksim::command
{

inline constexpr std::uint8_t kVersion = 0x01;
inline constexpr std::uint8_t kSetClock = 0x03;
inline constexpr std::uint8_t kAuditTrail = 0x07;
inline constexpr std::uint8_t kDeleteUser = 0x0A;
inline constexpr std::uint8_t kGetClock = 0x0B;
inline constexpr std::uint8_t kGetUser = 0x12;
inline constexpr std::uint8_t kPutUser = 0x13;
inline constexpr std::uint8_t kPutSettings = 0x2E;
inline constexpr std::uint8_t kPutSchedule = 0x2F;
inline constexpr std::uint8_t kPutHoliday = 0x30;
inline constexpr std::uint8_t kPutGgmSchedule = 0x31;
inline constexpr std::uint8_t kFirmwareBlock = 0xD0;

} // namespace locksim::command
