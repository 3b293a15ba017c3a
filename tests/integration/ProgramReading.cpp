/*
 * Compares a reply with a readable byte pattern and, on a mismatch, puts both into the failure
 * text as hexadecimal.
 */
#include "ProgramReading.h"

#include <cstdio>
#include <sstream>

namespace reading
{

std::string hexText(const std::vector<std::uint8_t> &bytes)
{
    std::string text;
    for (const std::uint8_t byte : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X", byte);
        if (!text.empty())
            text += ' ';
        text += digits;
    }
    return text;
}

::testing::AssertionResult replyMatches(const std::vector<std::uint8_t> &reply,
                                        std::string_view pattern)
{
    std::istringstream tokens{std::string(pattern)};
    std::size_t i = 0;
    bool matches = true;
    for (std::string token; tokens >> token; ++i) {
        if (i >= reply.size()) {
            matches = false;
            break;
        }
        if (token != "??" && std::stoul(token, nullptr, 16) != reply[i])
            matches = false;
    }
    // The loop catches a reply that is too short; one that is too long shows here, because i
    // counts the tokens: pattern "01 00" leaves i at 2 against a reply of three bytes.
    if (matches && i == reply.size())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "reply [" << hexText(reply) << "] is not [" << pattern << "]";
}

} // namespace reading
