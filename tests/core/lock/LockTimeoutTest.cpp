/*
 * Drives one exchange into the reply time-out and a second one while the first call is still held
 * inside the fake transport. The fake's latch holds the first answer back until a helper thread
 * opens it during the second wait. The checks then show that the late answer reaches neither the
 * reply area nor the second exchange's result.
 */
#include "core/lock/LockChannel.h"

#include "LockChannelFixture.h"

#include <algorithm>
#include <thread>

namespace
{

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

class LockTimeoutTest : public LockChannelFixture
{
};

// The one test that waits the channel's real 8000 ms.
TEST_F(LockTimeoutTest, SilentLockTimesOutAndItsLateAnswerSparesTheNextExchange)
{
    // The late answer is far longer than the four bytes of the next one, so any part of it that
    // was copied would show behind them.
    FakeAnswer stuck = replyOf(Bytes(300, 0xEE));
    stuck.waitForLatch = true;
    FakeTransport::queue(stuck);
    FakeTransport::queue(replyOf({0x0B, 4, 5, 6}));
    // A known pattern makes every write to the reply area visible.
    std::ranges::fill(ReplyArea(), 0x5A);

    beginLockRequest(LockCommand::Version);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(SendLockCommand(), 0);
    // The clock is steady, so a change of the system time can't shorten or stretch the measured
    // wait.
    EXPECT_GE(std::chrono::steady_clock::now() - started, kLockReplyWait);
    EXPECT_EQ(kLockReplyWait, 8000ms);
    EXPECT_EQ(ReplyLength(), 0);
    ASSERT_EQ(prompter().prompts().size(), 1);
    const Prompt &prompt = prompter().prompts().first();
    EXPECT_EQ(prompt.text, kLockTimeoutText);
    EXPECT_EQ(prompt.caption, QStringLiteral("Vigilo Ver 2.0"));
    EXPECT_TRUE(prompt.ownerless);
    EXPECT_EQ(prompt.icon, PromptIcon::Warning);
    EXPECT_EQ(prompt.buttons, PromptButtons::Ok);

    // The lock answers while the next exchange is already waiting for it.
    std::thread lateAnswer([] {
        // The pause lets SendLockCommand start waiting before the first call is released.
        std::this_thread::sleep_for(100ms);
        FakeTransport::openLatch();
    });
    beginLockRequest(LockCommand::GetClock);
    const std::int32_t length = SendLockCommand();
    lateAnswer.join();

    EXPECT_EQ(length, 4);
    EXPECT_EQ(ReplyLength(), 4);
    EXPECT_TRUE(std::ranges::equal(ReplyArea().first(4), Bytes{0x0B, 4, 5, 6}));
    // Everything behind the four reply bytes still holds the pattern, so the 300 bytes of 0xEE
    // were dropped.
    EXPECT_TRUE(std::all_of(ReplyArea().begin() + 4, ReplyArea().end(),
                            [](std::uint8_t b) { return b == 0x5A; }));
    EXPECT_EQ(FakeTransport::requests().size(), 2u);
    // The second request entered the transport only after the stuck call had left it.
    EXPECT_EQ(FakeTransport::maxConcurrentCalls(), 1);
    // Still the one prompt of the first exchange: the second one did not time out.
    EXPECT_EQ(prompter().prompts().size(), 1);
}

} // namespace
