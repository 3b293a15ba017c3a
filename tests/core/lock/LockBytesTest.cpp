/*
 * Checks the byte order helpers by writing values into a small array and reading them back in both
 * orders, also from an odd offset.
 */
#include "core/lock/LockBytes.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

TEST(LockBytes, LeastSignificantByteFirstExceptReversedFields)
{
    std::array<std::uint8_t, 6> bytes{};
    lockbytes::putLe32(bytes.data() + 1, 0x11223344);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 6>{0, 0x44, 0x33, 0x22, 0x11, 0}));
    EXPECT_EQ(lockbytes::getLe32(bytes.data() + 1), 0x11223344u);
    EXPECT_EQ(lockbytes::getBe32(bytes.data() + 1), 0x44332211u);
    // Starting one byte earlier takes in the untouched zero as the lowest byte.
    EXPECT_EQ(lockbytes::getLe32(bytes.data()), 0x22334400u);

    lockbytes::putLe16(bytes.data(), 0xA1B2);
    EXPECT_EQ(bytes[0], 0xB2);
    EXPECT_EQ(bytes[1], 0xA1);
    EXPECT_EQ(lockbytes::getLe16(bytes.data()), 0xA1B2);
}

} // namespace
