#pragma once

// Numbers written as digit texts in the stored schedule times and holiday
// dates, read the way the lock records expect them. Pure; any thread.

#include <cstdint>
#include <string_view>

// The value of the first `count` characters of `text` in `radix`, read from
// the last to the first: the character k places from the end adds
// digit * radix^k. '0'-'9' are 0-9, 'a'-'f' and 'A'-'F' 10-15; any other
// character, and every place beyond the end of the text, counts as 0.
std::uint32_t ParseDigits(std::string_view text, int count, std::uint32_t radix);
