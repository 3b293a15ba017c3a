// Frames that no PC sends: the emulator fails the connection where the link
// says so, and neither crashes nor hangs.

#include "LockSimTest.h"

namespace
{

// A type byte and the payload length, least significant byte first. The length is not tied to any
// payload, so a head can announce more than the test then sends.
Bytes frameHead(char type, std::uint32_t length)
{
    Bytes head{static_cast<std::uint8_t>(type), 0, 0, 0, 0};
    locklink::putLe32(head.data() + 1, length);
    return head;
}

Bytes concat(Bytes a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct BadFrame {
    const char *name;
    Bytes bytes;
    bool lockCloses; // else the PC closes after sending
};

void PrintTo(const BadFrame &c, std::ostream *out)
{
    *out << c.name;
}

} // namespace

// The TEST_F cases below share this fixture but have no parameter, so they must not call GetParam.
class BadFrameTest : public LockSimTest, public ::testing::WithParamInterface<BadFrame>
{
};

TEST_P(BadFrameTest, FailsOnlyThatConnection)
{
    {
        // The client lives in this inner block so that its connection is gone before the next
        // exchange. That is also how the PC closes in the cases where lockCloses is false.
        LinkTestClient client;
        ASSERT_TRUE(client.connectTo(lock.socketPath()));
        ASSERT_TRUE(client.sendText(locklink::FrameType::OpenDevice, pcnames::kDevice));
        ASSERT_TRUE(client.receive());
        ASSERT_TRUE(client.sendRaw(GetParam().bytes));
        if (GetParam().lockCloses) {
            EXPECT_TRUE(client.receiveUntilClosed().empty());
        }
    }
    // A new connection still gets the version, so the bad frame cost no more than its own
    // connection.
    EXPECT_EQ(lock.exchange(req::version()).reply, (Bytes{0x01, 0, 1, 0}));
    EXPECT_TRUE(lock.running());
}

// The lengths sit just past the limits: 1024 * 1024 + 1 for a write, and 01 00 10 00 for a read,
// which is 0x00100001 or 1048577 bytes. ClosedInThePayload announces 100 bytes and sends 10.
INSTANTIATE_TEST_SUITE_P(
    Frames, BadFrameTest,
    ::testing::Values(BadFrame{"UnknownType", concat(frameHead('X', 2), {1, 2}), true},
                      BadFrame{"AnswerTypeFromThePc", concat(frameHead('o', 1), {1}), true},
                      BadFrame{"PayloadAboveOneMiB", frameHead('W', 1024 * 1024 + 1), true},
                      BadFrame{"HugeLength", frameHead('W', 0xFFFFFFFF), true},
                      BadFrame{"ClosedInThePayload", concat(frameHead('W', 100), Bytes(10, 0)),
                               false},
                      BadFrame{"ClosedInTheHeader", Bytes{'W', 0x40}, false},
                      BadFrame{"ReadOfMoreThanOneMiB",
                               concat(frameHead('R', 4), {0x01, 0x00, 0x10, 0x00}), false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BadFrameTest, MalformedOperationsFailWithoutClosing)
{
    LinkTestClient client;
    ASSERT_TRUE(client.connectTo(lock.socketPath()));
    ASSERT_EQ(client.openDevice(pcnames::kDevice), true);
    ASSERT_EQ(client.openPipe(pcnames::kReadFirst), true);
    // A read's count takes four bytes and this one has three. The frame itself is well formed, so
    // the operation fails while the connection stays usable, as the last openPipe shows.
    ASSERT_TRUE(client.sendRaw(concat(frameHead('R', 3), {64, 0, 0})));
    const auto failedRead = client.receive();
    ASSERT_TRUE(failedRead);
    EXPECT_EQ(failedRead->type, locklink::FrameType::ReadFailed);
    EXPECT_TRUE(failedRead->payload.empty());
    ASSERT_TRUE(client.sendRaw(concat(frameHead('Q', 5), {0x60, 0xC1, 0, 0, 0})));
    const auto failedQuery = client.receive();
    ASSERT_TRUE(failedQuery);
    EXPECT_EQ(failedQuery->type, locklink::FrameType::QueryAnswer);
    EXPECT_EQ(failedQuery->payload[0], 0);
    EXPECT_EQ(client.openPipe(pcnames::kWriteSecond), true);
}

TEST_F(BadFrameTest, LargestFrameIsTakenWhole)
{
    LinkTestClient client;
    TransferDriver driver(lock.socketPath());
    ASSERT_TRUE(driver.open(client));
    // Exactly 1 MiB is accepted. The pipe opened next shows that the payload was consumed to its
    // end, since leftover bytes would be taken for the next frame's head.
    EXPECT_EQ(client.write(Bytes(1024 * 1024, 0x5A)), true);
    EXPECT_EQ(client.openPipe(pcnames::kWriteSecond), true);
}
