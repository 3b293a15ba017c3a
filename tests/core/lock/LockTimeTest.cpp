/*
 * Checks the conversion between a LockTime and its eight bytes, in both directions and from one
 * table of cases. The year takes two bytes, low byte first, so 2024 = 0x07E8 becomes 0xE8, 0x07.
 * Month, day, hour, minute and second follow with one byte each, and the last byte is written as
 * 0.
 */
#include "core/lock/LockTime.h"

#include <gtest/gtest.h>

namespace
{

using Record = std::array<std::uint8_t, kLockTimeSize>;

struct TimeCase {
    LockTime time;
    Record bytes;
};

class LockTimeTest : public ::testing::TestWithParam<TimeCase>
{
};

TEST_P(LockTimeTest, EncodesAndDecodesFieldByField)
{
    EXPECT_EQ(encodeLockTime(GetParam().time), GetParam().bytes);
    Record received = GetParam().bytes;
    received[7] = 0x99; // ignored when read
    EXPECT_EQ(decodeLockTime(received), GetParam().time);
}

// No field is checked for its range: second 60 and fields of all ones pass through unchanged both
// ways.
INSTANTIATE_TEST_SUITE_P(
    Times, LockTimeTest,
    ::testing::Values(TimeCase{{2024, 2, 29, 13, 45, 7}, {0xE8, 0x07, 2, 29, 13, 45, 7, 0}},
                      TimeCase{{1999, 12, 31, 23, 59, 60}, {0xCF, 0x07, 12, 31, 23, 59, 60, 0}},
                      TimeCase{{0xFFFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                               {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0}}));

} // namespace
