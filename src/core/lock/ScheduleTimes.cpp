/*
 * Cuts two-digit decimal numbers out of fixed positions in a date or time text.
 */
#include "core/lock/ScheduleTimes.h"

#include "core/lock/ParseDigits.h"

std::uint8_t digitPair(std::string_view date, std::size_t offset)
{
    // substr throws for an offset past the end, so such a pair is read from an empty view and
    // gives 0.
    const std::string_view pair = offset < date.size() ? date.substr(offset) : std::string_view{};
    return static_cast<std::uint8_t>(ParseDigits(pair, 2, 10));
}

ScheduleTimes parseScheduleTimes(std::string_view stime)
{
    return {digitPair(stime, 0), digitPair(stime, 2), digitPair(stime, 4), digitPair(stime, 6)};
}
