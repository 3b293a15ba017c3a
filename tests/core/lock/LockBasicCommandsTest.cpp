/*
 * Checks the version and clock commands byte by byte against the fake transport. Each test queues
 * a reply, calls the command, then compares the recorded request, the returned reply length and
 * the decoded value. Failures must return 0 and leave the caller's variable as it was.
 */
#include "core/lock/LockBasicCommands.h"

#include "LockChannelFixture.h"
#include "core/lock/LockChannel.h"

namespace
{

using Bytes = std::vector<std::uint8_t>;

class LockBasicCommandsTest : public LockChannelFixture
{
  protected:
    std::vector<Bytes> sent() const { return FakeTransport::requests(); }
};

struct VersionCase {
    std::uint8_t major;
    std::uint8_t minor;
    const char *text;
};

class FirmwareVersionTest : public LockBasicCommandsTest,
                            public ::testing::WithParamInterface<VersionCase>
{
};

TEST_P(FirmwareVersionTest, FormatsReplyBytesTwoAndThree)
{
    // The fifth byte, 0x42, must not reach the text, but it counts in the returned length of 5.
    FakeTransport::queue(replyOf({0x01, 0x00, GetParam().major, GetParam().minor, 0x42}));
    QString text = QStringLiteral("old");
    EXPECT_EQ(GetLockFirmwareVersion(text), 5);
    EXPECT_EQ(text, QString::fromLatin1(GetParam().text));
    EXPECT_EQ(sent(), (std::vector<Bytes>{{0x01}}));
    EXPECT_TRUE(prompter().prompts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Versions, FirmwareVersionTest,
                         ::testing::Values(VersionCase{3, 12, "Ver 3.12"},
                                           VersionCase{0, 0, "Ver 0.0"},
                                           VersionCase{255, 255, "Ver 255.255"}));

class FirmwareVersionFailureTest : public LockBasicCommandsTest,
                                   public ::testing::WithParamInterface<std::int32_t>
{
};

// The transport may report success (1) with an empty reply or fail outright (0); both must end in
// the same message.
TEST_P(FirmwareVersionFailureTest, EmptyReplyAndTransportFailureAskForTheCable)
{
    FakeAnswer answer;
    answer.result = GetParam();
    answer.length = 0;
    FakeTransport::queue(answer);
    QString text = QStringLiteral("unchanged");
    EXPECT_EQ(GetLockFirmwareVersion(text), 0);
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    ASSERT_EQ(prompter().prompts().size(), 1);
    const Prompt &prompt = prompter().prompts().first();
    EXPECT_EQ(prompt.text, QStringLiteral("Please connect the USB cable with the lock!"));
    EXPECT_EQ(prompt.caption, QStringLiteral("Vigilo Ver 2.0"));
    EXPECT_TRUE(prompt.ownerless);
    EXPECT_EQ(prompt.icon, PromptIcon::Warning);
    EXPECT_EQ(prompt.buttons, PromptButtons::Ok);
}

INSTANTIATE_TEST_SUITE_P(Results, FirmwareVersionFailureTest, ::testing::Values(1, 0));

TEST_F(LockBasicCommandsTest, SetLockClockSendsTheClockRecord)
{
    FakeTransport::queue(replyOf({0x03, 0x01}));
    // The year goes least significant byte first: 2025 is 0x07E9, sent as E9 07. Second 60 is
    // passed on without a range check, and a zero byte closes the record. The 2 returned is the
    // reply's length.
    EXPECT_EQ(SetLockClock({2025, 7, 4, 9, 5, 60}), 2);
    EXPECT_EQ(sent(), (std::vector<Bytes>{{0x03, 0xE9, 0x07, 7, 4, 9, 5, 60, 0}}));
}

struct ClockCase {
    const char *name;
    Bytes replyRecord;
    LockTime expected;
};

class GetLockClockTest : public LockBasicCommandsTest,
                         public ::testing::WithParamInterface<ClockCase>
{
};

// The request carries eight FF bytes in place of a clock record. The reply's record begins after
// the command byte, so nine bytes come back.
TEST_P(GetLockClockTest, CopiesReplyBytesOneToEightAsTheyCame)
{
    Bytes reply{0x0B};
    reply.insert(reply.end(), GetParam().replyRecord.begin(), GetParam().replyRecord.end());
    FakeTransport::queue(replyOf(reply));
    LockTime time;
    EXPECT_EQ(GetLockClock(time), 9);
    EXPECT_EQ(time, GetParam().expected);
    EXPECT_EQ(sent(), (std::vector<Bytes>{{0x0B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}));
}

// E8 07 reads as 0x07E8, which is 2024. The all-FF record shows that impossible values are handed
// over and not rejected.
INSTANTIATE_TEST_SUITE_P(
    Replies, GetLockClockTest,
    ::testing::Values(
        ClockCase{"ValidMoment", {0xE8, 0x07, 1, 31, 8, 0, 59, 0}, {2024, 1, 31, 8, 0, 59}},
        ClockCase{"AllFF", Bytes(8, 0xFF), {0xFFFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}),
    [](const auto &info) { return std::string(info.param.name); });

// Nothing is queued, so the exchange fails. Unlike the version command, this one shows no message.
TEST_F(LockBasicCommandsTest, GetLockClockWithoutReplyLeavesTheTime)
{
    const LockTime before{2020, 5, 6, 7, 8, 9};
    LockTime time = before;
    EXPECT_EQ(GetLockClock(time), 0);
    EXPECT_EQ(time, before);
    EXPECT_TRUE(prompter().prompts().isEmpty());
}

} // namespace
