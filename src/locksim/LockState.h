#pragma once

// Everything a lock keeps between power cycles: its users, operating
// settings, zone and GGM schedules, holidays, clock offset, firmware and
// audit trail. Plain data; the command processor changes it, the state file
// stores it. Not thread-safe: the emulator touches it from one thread.

#include "locksim/AuditTrail.h"
#include "locksim/LockUser.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace locksim
{

inline constexpr std::size_t kMaxZoneSchedules = 1024;
inline constexpr std::size_t kMaxHolidays = 255;
inline constexpr std::uint8_t kDayCodeCount = 13;

// The six codes of PutSettings, in the order the PC sends them; the defaults
// are those of a newly added lock.
struct LockSettings {
    std::uint8_t openTime = 2;
    std::uint8_t audio = 1;
    std::uint8_t lockout = 0;
    std::uint8_t regLevel = 2;
    std::uint8_t matchLevel = 3;
    std::uint8_t multiEntry = 0;
};

struct TimeWindow {
    std::uint8_t startHour = 0;
    std::uint8_t startMinute = 0;
    std::uint8_t endHour = 0;
    std::uint8_t endMinute = 0;
};

struct ZoneScheduleEntry {
    std::uint8_t sequence = 0;
    std::uint8_t type = 0; // 1 basic/passage, 3, 4, 5 groups
    std::uint8_t dayCode = 0;
    TimeWindow window;
};

struct HolidayEntry {
    std::uint8_t sequence = 0;
    std::uint8_t startMonth = 0;
    std::uint8_t startDay = 0;
    std::uint8_t endMonth = 0;
    std::uint8_t endDay = 0;
};

struct FirmwareInfo {
    std::uint8_t major = 1;
    std::uint8_t minor = 0;
    std::uint32_t imageSize = 0; // of the last installed image, 0 for none
    std::string imageSha256;     // lower-case hex, empty for none
};

struct LockState {
    std::map<std::uint32_t, LockUser> users; // by user ID
    LockSettings settings;
    std::vector<ZoneScheduleEntry> zoneSchedules;
    std::vector<HolidayEntry> holidays;
    std::map<std::uint8_t, TimeWindow> ggmSchedules; // by day code 1-13
    FirmwareInfo firmware;
    std::int64_t clockOffsetSeconds = 0; // lock clock minus the host's local clock
    AuditTrail audit;
};

} // namespace locksim
