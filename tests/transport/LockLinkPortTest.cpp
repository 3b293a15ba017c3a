// The exchange engine over the lock link against an in-test lock peer:
// the frames on the wire, the retry rules, and a peer that fails, breaks
// off or sends what it must not.

#include "LockLinkPeer.h"

#include "transport/ExchangeEngine.h"
#include "transport/LockLinkPort.h"

#include <gtest/gtest.h>

#include <numeric>

using Bytes = std::vector<std::uint8_t>;
using Fault = LockLinkPeer::Fault;

namespace
{

const std::string kDevice = "\\\\.\\pinpad0";
// The escapes leave a backslash and the digit 0 three times over; there are no NUL bytes in the
// name, so it compares as a whole string.
const std::string kReadFirst = "\\\\.\\pinpad0\\0\\0\\0\\82";
const std::string kWriteFirst = "\\\\.\\pinpad0\\0\\0\\0\\02";

// The value wraps after 255, so counting(300, 0x01) starts at 1, has 0 at index 255 and ends at
// 44.
Bytes counting(std::size_t length, std::uint8_t first)
{
    Bytes bytes(length);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

class LockLinkTest : public ::testing::Test
{
  protected:
    // One FPUSBSend's worth of work on a fresh port, without the pauses.
    std::int32_t exchange(const Bytes &request)
    {
        // The port is built first so that it outlives the engine that uses it. Both go when the
        // call returns, which ends the connection the tests wait for with waitForDisconnects.
        talon::LockLinkPort port(peer.socketPath());
        talon::ExchangeEngine engine(port, [] {});
        return engine.send(request.data(), static_cast<std::int32_t>(request.size()), reply.data(),
                           &replyLength);
    }

    LockLinkPeer peer;
    // The engine gets a bare pointer without a capacity, so the buffer must hold the largest
    // reply. The 0xEE fill tells bytes that were not written from zeros that were.
    Bytes reply = Bytes(talon::kMaxReplyLength, 0xEE);
    std::int32_t replyLength = 0;
};

TEST_F(LockLinkTest, PutUserExchangeFramesInOrder)
{
    Bytes request(933, 0);
    request[0] = 0x13;
    request[1] = 1;
    peer.setScript(LockLinkPeer::Script::replying({0x13, 0, 0, 0, 0, 0, 0, 0, 0x01}));

    ASSERT_EQ(exchange(request), 1);
    // The closes come last, so the log is read after the peer has seen the connection end; read
    // sooner, it might lack them.
    ASSERT_TRUE(peer.waitForDisconnects(1));

    const auto log = peer.log();
    // O opens the device, P a pipe, and Q is the query. The three WR pairs are header and answer,
    // request and status, acknowledgement and reply; the two C are the pipes, read pipe first.
    EXPECT_EQ(log.frames, "OPPQWRWRWRCC");
    EXPECT_EQ(log.opened, (std::vector<std::string>{kDevice, kReadFirst, kWriteFirst}));
    EXPECT_EQ(log.closedPipes, (std::vector<std::string>{kReadFirst, kWriteFirst}));
    EXPECT_EQ(log.requests, std::vector<Bytes>{request});
    EXPECT_EQ(replyLength, 9);
    EXPECT_EQ(reply[5], 0x01); // the lock's byte 8, turned round
}

TEST_F(LockLinkTest, LargestReplyComesInTwoReads)
{
    Bytes lockReply = counting(talon::kMaxReplyLength, 0x40);
    lockReply[0] = 0x01; // a kind the fix-up leaves alone
    peer.setScript(LockLinkPeer::Script::replying(lockReply));

    ASSERT_EQ(exchange({0x01}), 1);

    EXPECT_EQ(replyLength, talon::kMaxReplyLength);
    EXPECT_EQ(reply, lockReply);
    const auto log = peer.log();
    // The first two reads fetch the header answer and the status. The reply follows as 65536 +
    // 458752 = 524288 bytes, with an acknowledgement before each part.
    EXPECT_EQ(log.readCounts, (std::vector<std::uint32_t>{64, 64, 65536, 458752}));
    EXPECT_EQ(log.controlPackets.size(), 3u); // header and two acknowledgements
}

TEST_F(LockLinkTest, SecondPipeNameFormWhenTheFirstIsRefused)
{
    auto script = LockLinkPeer::Script::replying({0x01, 0, 1, 2});
    script.refuseFirstPipeForm = true;
    peer.setScript(script);

    ASSERT_EQ(exchange({0x01}), 1);

    const auto opened = peer.log().opened;
    // The long name of the read pipe is asked for seven times, while the short names below succeed
    // at the first try. The engine's empty pause callback keeps the retries from slowing the test.
    EXPECT_EQ(std::count(opened.begin(), opened.end(), kReadFirst), 7);
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "\\\\.\\pinpad0\\82"), 1);
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "\\\\.\\pinpad0\\02"), 1);
}

TEST_F(LockLinkTest, RefusedDeviceEndsTheExchange)
{
    auto script = LockLinkPeer::Script::replying({});
    script.refuseDevice = true;
    peer.setScript(script);

    EXPECT_EQ(exchange({0x01}), 0);
    ASSERT_TRUE(peer.waitForDisconnects(1));

    // One O shows that a refused device is not tried again, unlike a refused pipe name, and that
    // no pipe is opened after it.
    EXPECT_EQ(peer.log().frames, "O");
}

TEST_F(LockLinkTest, QueryAnsweringZeroGatesTheHeader)
{
    auto script = LockLinkPeer::Script::replying({0x01});
    // The query itself succeeds here. The zero word it returns is what stops the exchange, so no W
    // follows the Q in the log.
    script.queryData = 0;
    peer.setScript(script);

    EXPECT_EQ(exchange({0x01}), 0);
    ASSERT_TRUE(peer.waitForDisconnects(1));

    // A failed write leaves the handles; the connection just ends.
    EXPECT_EQ(peer.log().frames, "OPPQ");
}

TEST_F(LockLinkTest, RefusedStatusGivesNoLength)
{
    auto script = LockLinkPeer::Script::replying({0x01});
    script.statusCode = 0x00;
    peer.setScript(script);
    replyLength = 0;

    // The result is still 1 when the lock refuses in its status, so a caller has to look at the
    // length to learn that no reply came.
    EXPECT_EQ(exchange({0x01}), 1);

    EXPECT_EQ(replyLength, 0);
}

TEST_F(LockLinkTest, NoPeerListening)
{
    talon::LockLinkPort port(peer.socketPath() + ".absent");
    EXPECT_FALSE(port.open(kDevice));
}

struct FaultCase {
    const char *name;
    Fault fault;
    int onRead; // 1 header answer, 2 status, 3 reply
};

class LockLinkFaultTest : public LockLinkTest, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(LockLinkFaultTest, FaultFailsTheExchangeAndTheNextOneWorks)
{
    // Byte 0 is 1, a kind the fix-up leaves alone, so the good exchange below can be compared with
    // the lock's bytes directly.
    const Bytes lockReply = counting(300, 0x01);
    auto script = LockLinkPeer::Script::replying(lockReply);
    script.fault = GetParam().fault;
    script.faultOnRead = GetParam().onRead;
    peer.setScript(script);

    EXPECT_EQ(exchange({0x01}), 0);
    // The faulty connection must be over before the script is replaced, or the new script could
    // reach the exchange that is meant to fail.
    ASSERT_TRUE(peer.waitForDisconnects(1));

    peer.setScript(LockLinkPeer::Script::replying(lockReply));
    replyLength = 0;
    EXPECT_EQ(exchange({0x01}), 1);
    EXPECT_EQ(replyLength, 300);
    EXPECT_TRUE(std::equal(lockReply.begin(), lockReply.end(), reply.begin()));
}

// The names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Faults, LockLinkFaultTest,
    ::testing::Values(FaultCase{"ReadFailsOnHeaderAnswer", Fault::ReadFails, 1},
                      FaultCase{"ReadFailsOnReply", Fault::ReadFails, 3},
                      FaultCase{"ClosesMidFrame", Fault::CloseMidFrame, 3},
                      FaultCase{"ClosesMidHeaderAnswer", Fault::CloseMidFrame, 1},
                      FaultCase{"PayloadAboveOneMebibyte", Fault::OversizedPayload, 2},
                      FaultCase{"UnknownFrameType", Fault::UnknownFrame, 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LockLinkTest, PayloadsAboveOneMebibyteAreNotSent)
{
    talon::LockLinkPort port(peer.socketPath());
    ASSERT_TRUE(port.open(kDevice));
    const auto readPipe = port.open(kReadFirst);
    const auto writePipe = port.open(kWriteFirst);
    ASSERT_TRUE(readPipe && writePipe);

    // One byte above the limit is the smallest size that must be refused.
    Bytes big(locklink::kMaxPayload + 1, 0);
    EXPECT_FALSE(port.write(*writePipe, big));
    EXPECT_FALSE(port.read(*readPipe, big));
    EXPECT_TRUE(port.write(*writePipe, Bytes(16, 1))); // the link is still usable

    // The single W is the 16-byte write. Neither refused call put a frame on the wire, which is
    // why the link stays in step.
    EXPECT_EQ(peer.log().frames, "OPPW");
}

} // namespace
