/*
 * Checks the lock command catalogue against a table written out here, one parameterised test per
 * row. Each row is compared with what lockCommandInfo returns, then beginLockRequest prepares the
 * shared request area and its code, length and clearing are checked. A separate test compares the
 * sizes and looks for repeated codes.
 */
#include "core/lock/LockCommand.h"

#include "LockChannelFixture.h"
#include "core/lock/LockChannel.h"

#include <algorithm>

namespace
{

struct ExpectedCommand {
    std::uint8_t code;
    const char *name;
    std::int32_t fixedLength;
    std::int32_t maxPayload;
};

// The lock's command set: code, name, request length (fixed part) and the
// largest payload behind it.
constexpr ExpectedCommand kExpected[] = {
    {0x01, "Version", 1, 0},    {0x03, "SetClock", 9, 0},       {0x07, "AuditTrail", 13, 0},
    {0x0A, "DeleteUser", 5, 0}, {0x0B, "GetClock", 9, 0},       {0x12, "GetUser", 9, 0},
    {0x13, "PutUser", 13, 920}, {0x2E, "PutSettings", 9, 0},    {0x2F, "PutSchedule", 8, 0},
    {0x30, "PutHoliday", 6, 0}, {0x31, "PutGgmSchedule", 8, 0}, {0xD0, "FirmwareBlock", 13, 61440},
};

class LockCommandTest : public LockChannelFixture,
                        public ::testing::WithParamInterface<ExpectedCommand>
{
};

TEST_P(LockCommandTest, CatalogueEntryAndItsRequestStart)
{
    const ExpectedCommand &expected = GetParam();
    const auto command = static_cast<LockCommand>(expected.code);
    const LockCommandInfo &info = lockCommandInfo(command);
    EXPECT_EQ(info.code, command);
    EXPECT_EQ(info.name, expected.name);
    EXPECT_EQ(info.fixedLength, expected.fixedLength);
    EXPECT_EQ(info.maxPayload, expected.maxPayload);
    EXPECT_FALSE(info.replyUse.empty());

    // Dirties the area and the length first: the zero check below passes only if beginLockRequest
    // clears the whole area, not just the fixed part of the command.
    std::ranges::fill(RequestArea(), 0xAA);
    RequestLength() = 4242;
    beginLockRequest(command);
    EXPECT_EQ(RequestArea()[0], expected.code);
    EXPECT_EQ(RequestLength(), expected.fixedLength);
    EXPECT_TRUE(std::all_of(RequestArea().begin() + 1, RequestArea().end(),
                            [](std::uint8_t b) { return b == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LockCommandTest, ::testing::ValuesIn(kExpected),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LockCommandCatalogue, HoldsEachCommandOnce)
{
    // The row tests find each expected code, so equal sizes and unique codes together rule out an
    // entry that the table lacks.
    EXPECT_EQ(kLockCommands.size(), std::size(kExpected));
    for (const LockCommandInfo &info : kLockCommands)
        EXPECT_EQ(std::ranges::count(kLockCommands, info.code, &LockCommandInfo::code), 1)
            << info.name;
}

} // namespace
