// The exchange engine against a scripted port: sequence, retries, pauses,
// refusals and the handling of the reported reply length.

#include "ScriptedPort.h"

#include "transport/ExchangeEngine.h"

#include <gtest/gtest.h>

#include <numeric>

using talon::ControlPacket;
using talon::makeControlPacket;
using Op = ScriptedPort::Op;
using Bytes = std::vector<std::uint8_t>;

namespace
{

// The pipe names come in two forms, a long one tried first and a short one. Each doubled backslash
// is one character, so `\\0` in the source is a backslash and the digit 0, not a null that would
// cut the name short.
const std::string kDevice = "\\\\.\\pinpad0";
const std::string kReadFirst = "\\\\.\\pinpad0\\0\\0\\0\\82";
const std::string kReadSecond = "\\\\.\\pinpad0\\82";
const std::string kWriteFirst = "\\\\.\\pinpad0\\0\\0\\0\\02";
const std::string kWriteSecond = "\\\\.\\pinpad0\\02";

Bytes bytesOf(const ControlPacket &packet)
{
    return {packet.begin(), packet.end()};
}

Bytes counting(std::size_t length, std::uint8_t first)
{
    // Parentheses ask for `length` bytes; braces would make a list holding one value. `std::iota`
    // steps an unsigned byte, so long sequences wrap from 0xFF to 0.
    Bytes bytes(length);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// An acknowledgement is a whole control packet of zeros, so tests can find it among the writes by
// plain comparison.
const Bytes kAck(talon::kControlPacketSize, 0);
// No test scripts this value as a length, so finding it afterwards proves that the engine did not
// write the length, which neither 0 nor -1 could show.
constexpr std::int32_t kUntouched = -7;
// Fills the reply area beforehand, so a byte that still holds it was neither zeroed nor read into.
constexpr std::uint8_t kOldReply = 0xEE;

class ExchangeEngineTest : public ::testing::Test
{
  protected:
    // An empty request may pass a null data pointer with length 0, which the engine has to accept;
    // null with a positive length is refused.
    std::int32_t send(const Bytes &request)
    {
        return engine.send(request.data(), static_cast<std::int32_t>(request.size()), reply.data(),
                           &replyLength);
    }

    ScriptedPort port;
    int pauses = 0;
    // The engine is built from `port` and its callback uses `pauses`, so both must be declared
    // above it. The callback counts pauses instead of sleeping, which keeps these tests fast.
    talon::ExchangeEngine engine{port, [this] { ++pauses; }};
    Bytes reply = Bytes(talon::kMaxReplyLength, kOldReply);
    std::int32_t replyLength = kUntouched;
};

// Traces one exchange: the header announces 5 request bytes and is answered, the request follows
// and a status announces 9 reply bytes, then the acknowledgement goes out and the reply is read.
TEST_F(ExchangeEngineTest, OneExchangeRunsTheWholeSequence)
{
    const Bytes request = {0x0A, 0x57, 0x04, 0, 0};
    const Bytes lockReply = {0x0A, 1, 2, 3, 4, 5, 6, 7, 8};
    port.scriptExchange(lockReply);

    ASSERT_EQ(send(request), 1);

    EXPECT_EQ(replyLength, 9);
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 9), lockReply);
    // The first byte past the 9 reported must survive, so neither the zeroing nor the read may run
    // over the reply's end.
    EXPECT_EQ(reply[9], kOldReply);
    EXPECT_EQ(port.writes(),
              (std::vector<Bytes>{
                  bytesOf(makeControlPacket(talon::kKindTransfer, talon::kCodeTransfer, 5)),
                  request, kAck}));
    // The two 64-byte reads are the answer to the header and the status that carries the reply
    // length; only the last read is reply data.
    EXPECT_EQ(port.readCounts(), (std::vector<std::size_t>{64, 64, 9}));
    // Only the header is gated by the device query.
    const auto queries = port.callsOf(Op::Query);
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0].bytes, (Bytes{0x60, 0xC1, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(port.opensOf(kDevice), 1);
    EXPECT_EQ(port.opensOf(kReadFirst), 1);
    EXPECT_EQ(port.opensOf(kWriteFirst), 1);
    EXPECT_EQ(port.openHandles(), 0);
    // Closing accounts for one pause, as `unload` shows by pausing once. The other comes earlier,
    // since an exchange whose status read fails has already paused once without closing.
    EXPECT_EQ(pauses, 2);
}

TEST_F(ExchangeEngineTest, EmptyRequestStillSendsHeaderAndEmptyWrite)
{
    port.scriptExchange({0x01, 0, 3, 12});

    ASSERT_EQ(send({}), 1);

    const auto writes = port.writes();
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0], bytesOf(makeControlPacket(talon::kKindTransfer, talon::kCodeTransfer, 0)));
    // The request write goes out even with no bytes, so the order of writes is the same for every
    // request length.
    EXPECT_TRUE(writes[1].empty());
    EXPECT_EQ(replyLength, 4);
}

struct LengthCase {
    const char *name;
    std::int32_t length;
    // The expected sizes of all reads, including the two control packets that come before any
    // reply data.
    std::vector<std::size_t> reads;
    int acknowledgements;
};

class ReplyLengthTest : public ExchangeEngineTest, public ::testing::WithParamInterface<LengthCase>
{
};

TEST_P(ReplyLengthTest, ReadsTheReplyInTheRightParts)
{
    const LengthCase &c = GetParam();
    // A negative length cannot size a vector, so that case scripts no bytes and passes -1 on only
    // as the announced length. A reply starting with 0x20 is one the engine hands over unchanged,
    // so it can be compared byte for byte.
    const Bytes lockReply = counting(static_cast<std::size_t>(std::max(c.length, 0)), 0x20);
    port.scriptExchange(lockReply, c.length);

    ASSERT_EQ(send({0x01}), 1);

    EXPECT_EQ(replyLength, c.length);
    EXPECT_EQ(port.readCounts(), c.reads);
    const auto writes = port.writes();
    EXPECT_EQ(std::count(writes.begin(), writes.end(), kAck), c.acknowledgements);
    EXPECT_TRUE(std::equal(lockReply.begin(), lockReply.end(), reply.begin()));
    // The largest reply fills the whole area, and then there is no byte after it to look at.
    if (lockReply.size() < reply.size()) {
        EXPECT_EQ(reply[lockReply.size()], kOldReply);
    }
    EXPECT_EQ(port.openHandles(), 0);
}

// The cases sit on both sides of the 65536-byte first part. A reply of 65537 bytes is read as
// 65536 + 1 and 524288 as 65536 + 458752, each with a second acknowledgement. Lengths of zero or
// less skip the reply read but are still acknowledged once and reported as they came.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ReplyLengthTest,
    ::testing::Values(LengthCase{"Negative", -1, {64, 64}, 1}, LengthCase{"Zero", 0, {64, 64}, 1},
                      LengthCase{"One", 1, {64, 64, 1}, 1},
                      LengthCase{"FirstPartExactly", 65536, {64, 64, 65536}, 1},
                      LengthCase{"OneByteMore", 65537, {64, 64, 65536, 1}, 2},
                      LengthCase{"Largest", 524288, {64, 64, 65536, 458752}, 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ExchangeEngineTest, ReplyAreaIsZeroedBeforeReading)
{
    port.scriptExchange({0x0B, 1, 2, 3}, 10); // the lock sends fewer bytes than it announced

    ASSERT_EQ(send({0x0B}), 1);

    // Ten bytes are announced and four arrive, so bytes 4 to 9 must be zero. Byte 10 keeps its old
    // value because only the announced length is cleared.
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 11),
              (Bytes{0x0B, 1, 2, 3, 0, 0, 0, 0, 0, 0, kOldReply}));
}

TEST_F(ExchangeEngineTest, ReplyIsFixedUp)
{
    // For a reply starting with 0x13 the four bytes from offset 5 are turned round: 78 56 34 12
    // becomes 12 34 56 78. The bytes before them stay as they are.
    Bytes lockReply = {0x13, 0, 0, 0, 0, 0x78, 0x56, 0x34, 0x12};
    port.scriptExchange(lockReply);

    ASSERT_EQ(send({0x13}), 1);

    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 9),
              (Bytes{0x13, 0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78}));
}

class RefusedHeaderTest : public ExchangeEngineTest,
                          public ::testing::WithParamInterface<ControlPacket>
{
};

TEST_P(RefusedHeaderTest, RefusedHeaderAnswerClosesAndFails)
{
    port.queueRead(GetParam());

    EXPECT_EQ(send({0x01}), 0);

    EXPECT_EQ(port.writes().size(), 1u); // the header only, no request
    EXPECT_EQ(replyLength, kUntouched);
    EXPECT_EQ(port.openHandles(), 0);
    EXPECT_EQ(pauses, 2);
}

// The right code with the wrong kind, the right kind with the wrong code, and a blank packet: kind
// and code must both match.
INSTANTIATE_TEST_SUITE_P(
    Answers, RefusedHeaderTest,
    ::testing::Values(makeControlPacket(talon::kKindTransfer, talon::kCodeAccepted),
                      makeControlPacket(talon::kKindSession, 0), ControlPacket{}));

TEST_F(ExchangeEngineTest, StatusNotAcceptedLeavesLengthUntouched)
{
    port.queueRead(makeControlPacket(talon::kKindSession, talon::kCodeAccepted));
    // The kind that is right for the header's answer is wrong for the status, so the length 9 it
    // carries is ignored. `send` still returns 1, and a caller can tell that no reply came only
    // from the unchanged length.
    port.queueRead(makeControlPacket(talon::kKindSession, talon::kCodeAccepted, 9));

    EXPECT_EQ(send({0x01}), 1);

    EXPECT_EQ(replyLength, kUntouched);
    EXPECT_EQ(port.writes().size(), 2u); // no acknowledgement
    EXPECT_EQ(reply[0], kOldReply);
    EXPECT_EQ(port.openHandles(), 0);
}

TEST_F(ExchangeEngineTest, LengthAboveReplyAreaIsRefused)
{
    port.scriptExchange(Bytes(16, 0x07), talon::kMaxReplyLength + 1);

    EXPECT_EQ(send({0x07}), 0);

    // Here the length is set to 0, unlike a refused header, which leaves it alone. The check comes
    // before the acknowledgement and before any write to the reply area.
    EXPECT_EQ(replyLength, 0);
    EXPECT_EQ(port.writes().size(), 2u); // no acknowledgement
    EXPECT_EQ(port.readCounts(), (std::vector<std::size_t>{64, 64}));
    EXPECT_EQ(reply[0], kOldReply);
    EXPECT_EQ(port.openHandles(), 0);
}

TEST_F(ExchangeEngineTest, SecondPipeNameFormAfterSevenRefusals)
{
    // Refuses just the long form, so each pipe uses up its seven tries on that name and then opens
    // at the first try of the short one.
    port.acceptOpen = [](std::string_view name) {
        return name.find("\\0\\0\\0") == std::string_view::npos;
    };
    port.scriptExchange({0x01, 0, 1, 0});

    ASSERT_EQ(send({0x01}), 1);

    EXPECT_EQ(port.opensOf(kReadFirst), 7);
    EXPECT_EQ(port.opensOf(kReadSecond), 1);
    EXPECT_EQ(port.opensOf(kWriteFirst), 7);
    EXPECT_EQ(port.opensOf(kWriteSecond), 1);
}

TEST_F(ExchangeEngineTest, OpenGivesUpAfterSixteenPasses)
{
    // The device opens and no pipe does, which leaves the pipe retries as the only thing counted:
    // 28 + 210 = 238 opens for each pipe.
    port.acceptOpen = [](std::string_view name) { return name == kDevice; };

    EXPECT_EQ(send({0x01}), 0);

    // First pass: a fresh open and a retry of each pipe (14 names each);
    // fifteen more passes retry each once.
    EXPECT_EQ(port.opensOf(kReadFirst) + port.opensOf(kReadSecond), 28 + 15 * 14);
    EXPECT_EQ(port.opensOf(kWriteFirst) + port.opensOf(kWriteSecond), 28 + 15 * 14);
    // One device handle serves all passes, and giving up has to close it.
    EXPECT_EQ(port.opensOf(kDevice), 1);
    EXPECT_TRUE(port.callsOf(Op::Write).empty());
    EXPECT_EQ(port.openHandles(), 0);
}

TEST_F(ExchangeEngineTest, RefusedDeviceFailsAtOnce)
{
    port.acceptOpen = [](std::string_view) { return false; };

    EXPECT_EQ(send({0x01}), 0);

    // The one call is the device open itself: it is not retried, and no pipe is tried without a
    // device.
    EXPECT_EQ(port.calls.size(), 1u);
}

class GateTest : public ExchangeEngineTest,
                 public ::testing::WithParamInterface<std::pair<bool, std::uint32_t>>
{
};

TEST_P(GateTest, DeviceQueryGatesTheHeader)
{
    port.queryOk = GetParam().first;
    port.queryData = GetParam().second;
    port.scriptExchange({0x01});

    EXPECT_EQ(send({0x01}), 0);

    EXPECT_TRUE(port.callsOf(Op::Write).empty());
}

// A query that succeeds with zero data and one that fails with nonzero data both block the header,
// so success and data are each required.
INSTANTIATE_TEST_SUITE_P(Queries, GateTest,
                         ::testing::Values(std::pair{true, 0u}, std::pair{false, 1u}));

TEST_F(ExchangeEngineTest, FailedReadLeavesHandlesForTheNextExchange)
{
    port.queueRead(makeControlPacket(talon::kKindSession, talon::kCodeAccepted));
    port.reads.emplace_back(std::nullopt); // the status read fails

    EXPECT_EQ(send({0x01}), 0);
    // The device and both pipes stay open after a failed read. The next `send` has to close these
    // three before it opens its own.
    EXPECT_EQ(port.openHandles(), 3);
    EXPECT_EQ(pauses, 1);

    // Clearing the record makes the first three entries below belong to the second exchange.
    port.calls.clear();
    port.scriptExchange({0x01});
    EXPECT_EQ(send({0x01}), 1);
    ASSERT_GE(port.calls.size(), 3u);
    EXPECT_EQ(port.calls[0].op, Op::Close);
    EXPECT_EQ(port.calls[1].op, Op::Close);
    EXPECT_EQ(port.calls[2].op, Op::Close);
    EXPECT_EQ(port.openHandles(), 0);
}

TEST_F(ExchangeEngineTest, UnusableArgumentsFailWithoutTouchingTheDevice)
{
    const Bytes request = {0x01};
    EXPECT_EQ(engine.send(request.data(), -1, reply.data(), &replyLength), 0);
    EXPECT_EQ(engine.send(nullptr, 1, reply.data(), &replyLength), 0);
    EXPECT_EQ(engine.send(request.data(), 1, nullptr, &replyLength), 0);
    EXPECT_EQ(engine.send(request.data(), 1, reply.data(), nullptr), 0);
    // The arguments are checked before the first port call, so a refused call leaves no handle
    // behind.
    EXPECT_TRUE(port.calls.empty());
}

TEST_F(ExchangeEngineTest, ExitWithoutInitSendsNothing)
{
    EXPECT_EQ(engine.exit(), 0);
    EXPECT_TRUE(port.calls.empty());
    EXPECT_EQ(pauses, 0);
}

TEST_F(ExchangeEngineTest, InitAndExitHandshake)
{
    port.queueRead(makeControlPacket(talon::kKindSession, talon::kCodeAccepted));
    port.queueRead(makeControlPacket(talon::kKindSession, talon::kCodeAccepted));

    ASSERT_EQ(engine.init(), 1);
    EXPECT_TRUE(engine.initialised());
    EXPECT_EQ(port.openHandles(), 3);
    // `init` leaves the handles open and so does not pause; the single pause comes when `exit`
    // closes them.
    EXPECT_EQ(pauses, 0);

    ASSERT_EQ(engine.exit(), 1);
    EXPECT_FALSE(engine.initialised());
    EXPECT_EQ(port.openHandles(), 0);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(port.writes(),
              (std::vector<Bytes>{
                  bytesOf(makeControlPacket(talon::kKindSession, talon::kCodeConnect)),
                  bytesOf(makeControlPacket(talon::kKindSession, talon::kCodeDisconnect))}));
    // Connect and disconnect are each gated by a device query of their own, unlike a transfer,
    // where one query covers three writes.
    EXPECT_EQ(port.callsOf(Op::Query).size(), 2u);
    EXPECT_EQ(engine.exit(), 0);
}

TEST_F(ExchangeEngineTest, RefusedConnectLeavesFlagCleared)
{
    port.queueRead(makeControlPacket(talon::kKindSession, 0x01));

    // The kind is right and the code is not the accepted one, so connecting fails.
    EXPECT_EQ(engine.init(), 0);
    EXPECT_FALSE(engine.initialised());
}

TEST_F(ExchangeEngineTest, ExitAfterSendFailsAndKeepsFlag)
{
    port.queueRead(makeControlPacket(talon::kKindSession, talon::kCodeAccepted));
    ASSERT_EQ(engine.init(), 1);
    port.scriptExchange({0x01});
    ASSERT_EQ(send({0x01}), 1);
    const auto writesBefore = port.writes().size();

    // The exchange closed the device; the disconnect cannot be gated.
    EXPECT_EQ(engine.exit(), 0);
    // The flag records that a connect was accepted, not that the device is open. After a `send`
    // the two differ, and the flag stays set when `exit` fails.
    EXPECT_TRUE(engine.initialised());
    EXPECT_EQ(port.writes().size(), writesBefore);
}

TEST_F(ExchangeEngineTest, SecondInitReleasesTheFirstDevice)
{
    port.queueRead(makeControlPacket(talon::kKindSession, talon::kCodeAccepted));
    port.queueRead(makeControlPacket(talon::kKindSession, talon::kCodeAccepted));
    ASSERT_EQ(engine.init(), 1);

    ASSERT_EQ(engine.init(), 1);

    EXPECT_EQ(port.opensOf(kDevice), 2);
    // The three closes are the first session's device and pipes; without them the second `init`
    // would leave six handles open.
    EXPECT_EQ(port.callsOf(Op::Close).size(), 3u);
    EXPECT_EQ(port.openHandles(), 3);
}

TEST_F(ExchangeEngineTest, UnloadClosesOnlyWhenInitialised)
{
    engine.unload();
    // Without a session `unload` makes no port call at all, so it can run when the library was
    // never used.
    EXPECT_TRUE(port.calls.empty());

    port.queueRead(makeControlPacket(talon::kKindSession, talon::kCodeAccepted));
    ASSERT_EQ(engine.init(), 1);
    engine.unload();

    EXPECT_FALSE(engine.initialised());
    EXPECT_EQ(port.openHandles(), 0);
    EXPECT_EQ(pauses, 1);
}

} // namespace
