#pragma once

// Reading replies as the program does, after the transport library's fix-up:
// the fields of reply kinds 7, 18 and 19 that the library turned round are
// read most significant byte first, every other field least significant byte
// first (le32 of LockRequests.h). Plain functions.

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace reading
{

inline std::uint32_t be32(const std::vector<std::uint8_t> &bytes, std::size_t offset)
{
    return std::uint32_t(bytes.at(offset)) << 24 | std::uint32_t(bytes.at(offset + 1)) << 16 |
           std::uint32_t(bytes.at(offset + 2)) << 8 | bytes.at(offset + 3);
}

inline std::uint16_t be16(const std::vector<std::uint8_t> &bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes.at(offset) << 8 | bytes.at(offset + 1));
}

std::string hexText(const std::vector<std::uint8_t> &bytes);

// Whether the reply is exactly the pattern: hexadecimal bytes separated by
// spaces, "??" for a byte of any value.
::testing::AssertionResult replyMatches(const std::vector<std::uint8_t> &reply,
                                        std::string_view pattern);

} // namespace reading
