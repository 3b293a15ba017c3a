/*
 * Drives SendLockCommand against FakeTransport through the shared request and reply areas and
 * their two length values. A test scripts an answer, sets RequestLength, sends, then checks the
 * returned length, ReplyLength, the reply area and the requests the fake recorded. The cases cover
 * replies that arrive, exchanges that end without one, and requests stopped before they reach the
 * transport.
 */
#include "core/lock/LockChannel.h"

#include "LockChannelFixture.h"
#include "core/app/ProcessState.h"

#include <algorithm>
#include <numeric>

namespace
{

using Bytes = std::vector<std::uint8_t>;

class LockChannelTest : public LockChannelFixture
{
};

Bytes counting(std::size_t size, std::uint8_t first)
{
    Bytes bytes(size);
    // The byte wraps from 255 to 0, so a long reply repeats every 256 bytes.
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

bool replyAreaStartsWith(const Bytes &bytes)
{
    return std::equal(bytes.begin(), bytes.end(), ReplyArea().begin());
}

TEST_F(LockChannelTest, SendsRequestLengthBytesAndKeepsOlderReplyBytesBehindANewReply)
{
    std::ranges::copy(Bytes{0x12, 1, 2, 3, 4}, RequestArea().begin());
    // Five bytes lie in the area but the length says 3, so only 0x12, 1, 2 may reach the
    // transport.
    RequestLength() = 3;
    FakeTransport::queue(replyOf({0x12, 9, 8, 7, 6}));
    EXPECT_EQ(SendLockCommand(), 5);
    EXPECT_EQ(ReplyLength(), 5);
    EXPECT_TRUE(replyAreaStartsWith({0x12, 9, 8, 7, 6}));

    // RequestLength is not set again: the second send must carry the same three bytes, so an
    // exchange has to leave the request and its length alone.
    FakeTransport::queue(replyOf({0x12, 1}));
    EXPECT_EQ(SendLockCommand(), 2);
    EXPECT_EQ(ReplyLength(), 2);
    EXPECT_TRUE(replyAreaStartsWith({0x12, 1, 8, 7, 6}));

    const Bytes sent{0x12, 1, 2};
    EXPECT_EQ(FakeTransport::requests(), (std::vector<Bytes>{sent, sent}));
    EXPECT_TRUE(prompter().prompts().isEmpty());
}

class DeliveredReplyTest : public LockChannelFixture, public ::testing::WithParamInterface<int>
{
};

TEST_P(DeliveredReplyTest, ReplyOfAnyLengthUpToTheAreaArrives)
{
    const Bytes reply = counting(static_cast<std::size_t>(GetParam()), 0x07);
    FakeAnswer answer = replyOf(reply);
    answer.delay = std::chrono::milliseconds(50);
    FakeTransport::queue(answer);
    RequestLength() = 1;
    EXPECT_EQ(SendLockCommand(), GetParam());
    EXPECT_EQ(ReplyLength(), GetParam());
    EXPECT_TRUE(replyAreaStartsWith(reply));
}

// 65537 does not fit in 16 bits: a length cut to that size would come back as 1. The last value
// fills the area exactly.
INSTANTIATE_TEST_SUITE_P(Lengths, DeliveredReplyTest,
                         ::testing::Values(1, 9, 65537, static_cast<int>(kLockAreaSize)));

struct NoReplyCase {
    const char *name;
    FakeAnswer answer;
};

class NoReplyTest : public LockChannelFixture, public ::testing::WithParamInterface<NoReplyCase>
{
};

TEST_P(NoReplyTest, GivesZeroWithoutMessageAndLeavesTheReplyArea)
{
    // The 0x5A fill makes a write to the area visible, and the stale 77 shows that ReplyLength is
    // set to 0 rather than left as it was.
    std::ranges::fill(ReplyArea(), 0x5A);
    ReplyLength() = 77;
    FakeTransport::queue(GetParam().answer);
    RequestLength() = 1;
    EXPECT_EQ(SendLockCommand(), 0);
    EXPECT_EQ(ReplyLength(), 0);
    EXPECT_TRUE(std::ranges::all_of(ReplyArea(), [](std::uint8_t b) { return b == 0x5A; }));
    EXPECT_TRUE(prompter().prompts().isEmpty());
    EXPECT_EQ(FakeTransport::requests().size(), 1u);
}

FakeAnswer answer(std::int32_t result, std::optional<std::int32_t> length, Bytes reply = {})
{
    FakeAnswer a;
    a.result = result;
    a.length = length;
    a.reply = std::move(reply);
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoReplyTest,
    ::testing::Values(NoReplyCase{"EmptyReply", answer(1, 0)},
                      NoReplyCase{"TransportFailure", answer(0, std::nullopt)},
                      NoReplyCase{"RefusedTransfer", answer(1, std::nullopt)},
                      // The library stores the length before reading the reply.
                      NoReplyCase{"FailureAfterTheLength", answer(0, 16, Bytes(16, 0))},
                      NoReplyCase{"NegativeLength", answer(1, -5)},
                      NoReplyCase{"LengthBeyondTheArea",
                                  answer(1, static_cast<std::int32_t>(kLockAreaSize) + 1)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LockChannelTest, SendsNothingWithoutTransportOrWithALengthOutsideTheArea)
{
    // The transport is still bound here, so the length alone has to stop the send; below, a length
    // of 1 leaves the null transport as the sole reason.
    for (const std::int32_t length : {-1, static_cast<std::int32_t>(kLockAreaSize) + 1}) {
        RequestLength() = length;
        EXPECT_EQ(SendLockCommand(), 0) << length;
    }
    processState().transport.send = nullptr;
    RequestLength() = 1;
    EXPECT_EQ(SendLockCommand(), 0);
    EXPECT_TRUE(FakeTransport::requests().empty());
    EXPECT_TRUE(prompter().prompts().isEmpty());
}

} // namespace
