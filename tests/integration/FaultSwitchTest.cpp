// The emulator's fault switches seen through the real transport library:
// what FPUSBSend returns and leaves in the reply length for each misbehaving
// lock. None of them may hang the call.

#include "IntegrationTest.h"

#include <chrono>

namespace
{

// A reply length no library would store, to tell whether it was written.
constexpr std::int32_t kUntouched = -7;

struct FaultCase {
    const char *name;
    bool lockListens;
    std::vector<std::string> options;
    Bytes request;
    std::int32_t result;
    std::int32_t replyLength; // kUntouched: not written
    const char *reply;        // after the fix-up, when the result is 1
};

void PrintTo(const FaultCase &c, std::ostream *out)
{
    *out << c.name;
}

constexpr std::int32_t auditReplyLength(std::int32_t records)
{
    return 13 + 16 * records;
}

} // namespace

class FaultSwitchTest : public IntegrationTest, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(FaultSwitchTest, SendReportsTheFault)
{
    const FaultCase &c = GetParam();
    if (c.lockListens) {
        ASSERT_TRUE(lock.start(c.options));
    }
    const talonlib::Call result = call(c.request, kUntouched);
    EXPECT_EQ(result.result, c.result);
    EXPECT_EQ(result.replyLength, c.replyLength);
    if (c.result == 1 && c.replyLength > 0) {
        EXPECT_TRUE(reading::replyMatches(result.reply, c.reply));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Switches, FaultSwitchTest,
    ::testing::Values(
        FaultCase{"NoLockListening", false, {}, req::version(), 0, kUntouched, ""},
        FaultCase{"RefusedHeader", true, {"--refuse-header"}, req::version(), 0, kUntouched, ""},
        FaultCase{"RejectedStatus", true, {"--reject-status"}, req::version(), 1, kUntouched, ""},
        // The library refuses a length above its reply area and stores 0.
        FaultCase{"OversizeReply", true, {"--oversize-reply"}, req::version(), 0, 0, ""},
        // The length is stored before the reply is read; the result says the
        // reply never came.
        FaultCase{"CutReply", true, {"--cut-reply"}, req::auditTrail(), 0, auditReplyLength(1), ""},
        FaultCase{"CutReplyAboveOneRead",
                  true,
                  {"--cut-reply", "--seed-audit", "5000"},
                  req::auditTrail(),
                  0,
                  auditReplyLength(5001),
                  ""},
        // Seven refusals use up the read pipe's first form; it opens by its
        // second form and the write pipe by its first.
        FaultCase{"FirstPipeFormRefusedSevenTimes",
                  true,
                  {"--refuse-first-pipe-form", "7"},
                  req::version(),
                  1,
                  4,
                  "01 00 01 00"},
        // The second form of both pipes still opens.
        FaultCase{"FirstPipeFormAlwaysRefused",
                  true,
                  {"--refuse-first-pipe-form", "1000000"},
                  req::version(),
                  1,
                  4,
                  "01 00 01 00"}),
    [](const auto &info) { return std::string(info.param.name); });

using DelaySwitchTest = IntegrationTest;

TEST_F(DelaySwitchTest, OnlyTheFirstExchangesAreLate)
{
    using namespace std::chrono;
    ASSERT_TRUE(lock.start({"--delay-ms", "60", "--delay-exchanges", "1"}));
    const auto timedVersion = [&] {
        const auto begin = steady_clock::now();
        EXPECT_TRUE(reading::replyMatches(exchange(req::version()), "01 00 01 00"));
        return steady_clock::now() - begin;
    };
    const auto late = timedVersion();
    const auto prompt = timedVersion();
    // Ten frames of one exchange get an answer, each 60 ms late; the same
    // exchange again is answered at once.
    EXPECT_GE(late, milliseconds(600));
    EXPECT_LT(prompt, late - milliseconds(400));
}

TEST_F(DelaySwitchTest, DelayedExchangesNeedADelay)
{
    EXPECT_FALSE(lock.start({"--delay-exchanges", "1"}));
}

using LockManagementFaultTest = IntegrationTest;

TEST_F(LockManagementFaultTest, FailAfterRefusesLaterTransfersAtOnce)
{
    ASSERT_TRUE(lock.start({"--fail-after", "1"}));
    EXPECT_TRUE(reading::replyMatches(exchange(req::version()), "01 00 01 00"));
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(call(req::version(), kUntouched).result, 0);
    EXPECT_EQ(call(req::getClock(), kUntouched).result, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
}

TEST_F(LockManagementFaultTest, OverstatedUserCountKeepsTheIdsHeld)
{
    ASSERT_TRUE(lock.start({"--overstate-user-count", "3"}));
    ASSERT_TRUE(reading::replyMatches(exchange(req::putUser(req::userRecord(1111, 0x48, 4))),
                                      "13 01 00 00 00 01 00 00 00"));
    // The count as the program reads it after the fix-up: 1 held + 3.
    EXPECT_TRUE(reading::replyMatches(exchange(req::getUserList()),
                                      "12 00 00 00 04 00 00 00 00 57 04 00 00"));
}

TEST_F(LockManagementFaultTest, UnsetClockReadsAsAllOnes)
{
    ASSERT_TRUE(lock.start({"--clock-unset"}));
    EXPECT_TRUE(reading::replyMatches(exchange(req::getClock()), "0B FF FF FF FF FF FF FF FF"));
    EXPECT_TRUE(reading::replyMatches(exchange(req::version()), "01 00 01 00"));
}
