#pragma once

// The stored schedule time text, eight digits: start hour, start minute,
// end hour and end minute, two digits each; and the stored holiday date,
// month then day. Pure; any thread.

#include <cstdint>
#include <string_view>

struct ScheduleTimes {
    std::uint8_t startHour = 0;
    std::uint8_t startMinute = 0;
    std::uint8_t endHour = 0;
    std::uint8_t endMinute = 0;
};

// Each pair is read with ParseDigits (count 2, radix 10); a shorter text
// reads its missing places as 0.
ScheduleTimes parseScheduleTimes(std::string_view stime);

// The two digits at `offset`, read the same way; a holiday date "1225"
// gives 12 at offset 0 and 25 at offset 2.
std::uint8_t digitPair(std::string_view date, std::size_t offset);
