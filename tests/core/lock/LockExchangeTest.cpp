#include "core/lock/LockExchange.h"

#include "LockChannelFixture.h"

#include <algorithm>
#include <array>
#include <thread>

namespace
{

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Short waits stand in for the channel's 8000 ms here; the channel's own
// wait is tested once, for real, in LockTimeoutTest.
class LockExchangeTest : public LockChannelFixture
{
  protected:
    static FakeAnswer stuckThenGarbage()
    {
        FakeAnswer answer = replyOf(Bytes(300, 0xEE));
        answer.waitForLatch = true;
        return answer;
    }

    static std::shared_ptr<LockExchange> start(const Bytes &request)
    {
        return LockExchange::start(&FakeTransport::send, request);
    }

    std::array<std::uint8_t, 512> m_reply{};
};

TEST_F(LockExchangeTest, LateAnswerOfAnAbandonedExchangeNeverReachesTheNextOne)
{
    FakeTransport::queue(stuckThenGarbage());
    FakeTransport::queue(replyOf({0x0B, 1, 2}));
    m_reply.fill(0x5A);

    EXPECT_FALSE(start({0x01})->finish(50ms, m_reply));
    const auto next = start({0x0B, 0xFF});
    std::this_thread::sleep_for(50ms); // let the next worker queue behind the stuck one
    FakeTransport::openLatch();

    EXPECT_EQ(next->finish(5s, m_reply), 3);
    EXPECT_TRUE(std::ranges::equal(std::span(m_reply).first(3), Bytes{0x0B, 1, 2}));
    EXPECT_TRUE(std::all_of(m_reply.begin() + 3, m_reply.end(), [](auto b) { return b == 0x5A; }));
    EXPECT_EQ(FakeTransport::requests(), (std::vector<Bytes>{{0x01}, {0x0B, 0xFF}}));
    EXPECT_EQ(FakeTransport::maxConcurrentCalls(), 1);
}

TEST_F(LockExchangeTest, ExchangeAbandonedBeforeItsTurnIsNeverSent)
{
    FakeTransport::queue(stuckThenGarbage());
    FakeTransport::queue(replyOf({0x2E, 1}));

    EXPECT_FALSE(start({0x01})->finish(50ms, m_reply));
    EXPECT_FALSE(start({0x03})->finish(50ms, m_reply)); // still behind the stuck one
    const auto last = start({0x2E});
    FakeTransport::openLatch();

    EXPECT_EQ(last->finish(5s, m_reply), 2);
    EXPECT_TRUE(FakeTransport::waitIdle());
    std::this_thread::sleep_for(100ms); // time for the abandoned worker to take its turn
    EXPECT_EQ(FakeTransport::requests(), (std::vector<Bytes>{{0x01}, {0x2E}}));
    EXPECT_EQ(FakeTransport::maxConcurrentCalls(), 1);
}

TEST_F(LockExchangeTest, AnExchangeStuckInTheLibraryIsInFlightUntilItReturns)
{
    FakeTransport::queue(stuckThenGarbage());
    EXPECT_FALSE(LockExchangeInFlight());

    EXPECT_FALSE(start({0x01})->finish(50ms, m_reply));
    EXPECT_TRUE(LockExchangeInFlight());

    FakeTransport::openLatch();
    EXPECT_TRUE(FakeTransport::waitIdle());
    std::this_thread::sleep_for(50ms); // time for the worker to leave the gate
    EXPECT_FALSE(LockExchangeInFlight());
}

} // namespace
