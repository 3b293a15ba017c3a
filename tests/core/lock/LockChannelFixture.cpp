/*
 * Points the process state at FakeTransport before a test body runs and, once the test is over,
 * opens the latch before waitIdle, since a worker still held there could not finish.
 */
#include "LockChannelFixture.h"

#include "core/app/ProcessState.h"

LockChannelFixture::FreshState::FreshState()
{
    resetProcessState();
    FakeTransport::reset();
    processState().transport.send = &FakeTransport::send;
}

LockChannelFixture::LockChannelFixture() = default;

LockChannelFixture::~LockChannelFixture()
{
    // No worker of this test may reach into the next one.
    FakeTransport::openLatch();
    EXPECT_TRUE(FakeTransport::waitIdle());
}

FakeAnswer LockChannelFixture::replyOf(std::vector<std::uint8_t> bytes)
{
    FakeAnswer answer;
    answer.length = static_cast<std::int32_t>(bytes.size());
    answer.reply = std::move(bytes);
    return answer;
}
