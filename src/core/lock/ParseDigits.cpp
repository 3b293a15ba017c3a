/*
 * Turns the leading characters of a digit text into a number, adding one weighted digit at a time
 * from the right.
 */
#include "core/lock/ParseDigits.h"

namespace
{

std::uint32_t digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<std::uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint32_t>(c - 'A' + 10);
    return 0;
}

} // namespace

std::uint32_t ParseDigits(std::string_view text, int count, std::uint32_t radix)
{
    std::uint32_t value = 0;
    std::uint32_t weight = 1;
    for (int i = count - 1; i >= 0; --i) {
        const auto index = static_cast<std::size_t>(i);
        // A place past the end adds nothing but still raises the weight, so "7" with count 2 and
        // radix 10 gives 0 + 7 * 10 = 70.
        const char c = index < text.size() ? text[index] : '\0';
        value += digitValue(c) * weight;
        weight *= radix;
    }
    return value;
}
