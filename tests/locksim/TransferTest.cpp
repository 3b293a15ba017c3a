// The lock's side of the transfer sequence and of the device port: names,
// device query, control packets, reply lengths and read counts.

#include "LockSimTest.h"

using locklink::FrameType;

// The fixture gives each test a raw client connection beside the driver helper, so a test can stop
// the transfer at a chosen step and look at what the lock does. sendRequest() goes as far as the
// transfer status and writes no acknowledgement, which leaves the reply waiting for the test to
// take, hold back or abandon.
class TransferTest : public LockSimTest
{
  protected:
    // The base class part is built before this member, so lock already exists when its socket path
    // is taken.
    TransferDriver driver{lock.socketPath()};
    LinkTestClient client;

    // Opens the device and pipes, sends the header and the request and reads
    // the transfer status; gives the reported reply length.
    std::uint32_t sendRequest(const Bytes &request)
    {
        // EXPECT is used throughout because the ASSERT macros return without a value and can't
        // stand in a function that returns one.
        EXPECT_TRUE(driver.open(client));
        // The header announces the exact number of request bytes that follow, and its answer must
        // be read before the request is written.
        EXPECT_TRUE(driver.gatedWrite(
            client,
            TransferDriver::controlPacket(5, 0xA2, static_cast<std::uint32_t>(request.size()))));
        const auto answer = client.read(64);
        EXPECT_TRUE(answer && TransferDriver::isAnswer(*answer, 1, 0xF0));
        EXPECT_EQ(client.write(request), true);
        const auto status = client.read(64);
        EXPECT_TRUE(status && TransferDriver::isAnswer(*status, 5, 0xF0));
        // The length is the four bytes at offset 5 of the status. A missing status gives 0, the
        // same as an empty reply, but the EXPECT above has then already failed the test.
        return status ? le32(*status, 5) : 0;
    }
};

// The name becomes the suffix of the generated test name, so it must be unique in the suite and
// hold only letters, digits and underscores.
struct ControlCase {
    std::uint8_t code;
    const char *name;
};

class ControlPacketTest : public TransferTest, public ::testing::WithParamInterface<ControlCase>
{
};

TEST_P(ControlPacketTest, IsAnsweredAccepted)
{
    ASSERT_TRUE(driver.open(client));
    ASSERT_TRUE(driver.gatedWrite(client, TransferDriver::controlPacket(1, GetParam().code)));
    const auto answer = client.read(64);
    ASSERT_TRUE(answer);
    // The answer is compared as a whole with a freshly built packet, so a wrong byte anywhere in
    // it fails, not just a wrong code.
    const ControlPacket accepted = TransferDriver::controlPacket(1, 0xF0);
    EXPECT_EQ(*answer, Bytes(accepted.begin(), accepted.end()));
}

INSTANTIATE_TEST_SUITE_P(Packets, ControlPacketTest,
                         ::testing::Values(ControlCase{0xA0, "connect"},
                                           ControlCase{0xA1, "disconnect"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TransferTest, ConnectPacketIsAuditedAsUsbConnection)
{
    send(req::version());
    ASSERT_TRUE(driver.open(client));
    ASSERT_TRUE(driver.gatedWrite(client, TransferDriver::controlPacket(1, 0xA0)));
    // The answer shows that the lock has taken the packet. Reading the state without waiting for
    // it could miss the event.
    ASSERT_TRUE(client.read(64));
    const std::vector<AuditEvent> events = auditEvents(lock.state());
    // Exactly two equal events are expected after one send() and one 0xA0 packet. The outer
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(events, (std::vector<AuditEvent>(2, {"0x44", "0x09", 0, "0x00"})));
}

TEST_F(TransferTest, DeviceQueryAnswersANonZeroValue)
{
    ASSERT_TRUE(driver.open(client));
    const auto answer = driver.query(client);
    ASSERT_TRUE(answer);
    // Byte 0 tells success, the record starts at byte 1, and its value is the four bytes at offset
    // 9.
    EXPECT_EQ((*answer)[0], 1);
    EXPECT_EQ(Bytes(answer->begin() + 1, answer->begin() + 9),
              (Bytes{0x60, 0xC1, 0, 0, 0, 0, 4, 0}));
    EXPECT_NE(le32(*answer, 9), 0u);
}

TEST_F(TransferTest, DeviceQueryOtherThanTheVendorReadFails)
{
    ASSERT_TRUE(driver.open(client));
    // This differs only in the first byte, 0x61 for 0x60, from the start of the record that the
    // test above expects. The answer is one result byte and 12 record bytes, 13 in all, even when
    // the query fails.
    const Bytes record{0x61, 0xC1, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0};
    ASSERT_TRUE(client.send(FrameType::Query, record));
    const auto answer = client.receive();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->type, FrameType::QueryAnswer);
    ASSERT_EQ(answer->payload.size(), 13u);
    EXPECT_EQ(answer->payload[0], 0);
}

// The view owns no text, so a case needs a string that outlives the test run, such as a literal.
struct NameCase {
    std::string_view name;
    bool opens;
};

class DeviceNameTest : public TransferTest, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(DeviceNameTest, IsCheckedAsTheDriverDoes)
{
    ASSERT_TRUE(client.connectTo(lock.socketPath()));
    EXPECT_EQ(client.openDevice(GetParam().name), GetParam().opens);
}

// The match is exact: another digit, a lost backslash, capitals, a pipe suffix and an empty name
// are each refused. Raw strings show the backslashes as they are sent.
INSTANTIATE_TEST_SUITE_P(
    Names, DeviceNameTest,
    ::testing::Values(NameCase{R"(\\.\pinpad0)", true}, NameCase{R"(\\.\pinpad1)", false},
                      NameCase{R"(\.\pinpad0)", false}, NameCase{R"(\\.\PINPAD0)", false},
                      NameCase{R"(\\.\pinpad0\82)", false}, NameCase{"", false}));

class PipeNameTest : public TransferTest, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(PipeNameTest, IsCheckedAsTheDriverDoes)
{
    ASSERT_TRUE(client.connectTo(lock.socketPath()));
    // Without the open device even the right names are refused, as PipesNeedTheOpenDevice shows,
    // and the refused cases would prove nothing.
    ASSERT_EQ(client.openDevice(pcnames::kDevice), true);
    EXPECT_EQ(client.openPipe(GetParam().name), GetParam().opens);
}

// The refused names vary the ending, the number of zero parts and the device. The last one ends in
// a real newline, which a raw string can't write as \n, so its backslashes are doubled.
INSTANTIATE_TEST_SUITE_P(
    Names, PipeNameTest,
    ::testing::Values(NameCase{pcnames::kReadFirst, true}, NameCase{pcnames::kReadSecond, true},
                      NameCase{pcnames::kWriteFirst, true}, NameCase{pcnames::kWriteSecond, true},
                      NameCase{R"(\\.\pinpad0\0\0\0\81)", false},
                      NameCase{R"(\\.\pinpad0\0\82)", false}, NameCase{R"(\\.\pinpad1\82)", false},
                      NameCase{"\\\\.\\pinpad0\\0\\0\\0\\82\n", false}));

TEST_F(TransferTest, PipesNeedTheOpenDevice)
{
    ASSERT_TRUE(client.connectTo(lock.socketPath()));
    EXPECT_EQ(client.openPipe(pcnames::kReadFirst), false);
    EXPECT_EQ(client.write(Bytes(64, 0)), false);
    EXPECT_FALSE(client.read(64));
}

TEST_F(TransferTest, ClosedPipeFailsWritesAndReads)
{
    ASSERT_TRUE(driver.open(client));
    // Only the pipes are closed. The connection and the device stay open, so the failures below
    // come from the pipes.
    ASSERT_TRUE(client.sendText(FrameType::ClosePipe, pcnames::kWriteFirst));
    ASSERT_TRUE(client.sendText(FrameType::ClosePipe, pcnames::kReadFirst));
    EXPECT_EQ(client.write(Bytes(64, 0)), false);
    EXPECT_FALSE(client.read(64));
}

TEST_F(TransferTest, EmptyRequestGetsAnEmptyReply)
{
    const ExchangeResult result = lock.exchange(Bytes{});
    EXPECT_EQ(result.outcome, Outcome::Ok);
    EXPECT_EQ(result.reportedLength, 0u);
}

TEST_F(TransferTest, HeaderAboveTheRequestAreaIsRefused)
{
    ASSERT_TRUE(driver.open(client));
    // 524289 is 512 * 1024 + 1. The header alone must be refused, before a single request byte is
    // written.
    ASSERT_TRUE(driver.gatedWrite(client, TransferDriver::controlPacket(5, 0xA2, 524289)));
    const auto answer = client.read(64);
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)[0], 1);
    // The code stands in byte 4, before the length at offset 5. The test takes any code but the
    // accepting 0xF0.
    EXPECT_NE((*answer)[4], 0xF0);
}

TEST_F(TransferTest, RequestMayComeInPieces)
{
    ASSERT_TRUE(driver.open(client));
    const Bytes request = req::setClock(2031, 1, 2, 3, 4, 5);
    ASSERT_TRUE(driver.gatedWrite(client, TransferDriver::controlPacket(5, 0xA2, 9)));
    ASSERT_TRUE(client.read(64));
    // The header announced 9 bytes, so after these 4 the lock has to keep them and wait for the
    // rest before it sends a status.
    EXPECT_EQ(client.write(Bytes(request.begin(), request.begin() + 4)), true);
    EXPECT_EQ(client.write(Bytes(request.begin() + 4, request.end())), true);
    const auto status = client.read(64);
    ASSERT_TRUE(status);
    EXPECT_EQ(le32(*status, 5), 2u);
}

TEST_F(TransferTest, ReplyAboveOnePartWaitsForTheSecondAcknowledgement)
{
    ASSERT_TRUE(lock.start({"--seed-audit", "5000"}));
    const std::uint32_t length = sendRequest(req::auditTrail());
    // The reply is a 13-byte head and 16 bytes for each entry, here one entry more than were
    // seeded: 13 + 80016 = 80029 bytes, which is above 65536.
    ASSERT_EQ(length, 13u + 16 * 5001);
    ASSERT_EQ(client.write(Bytes(64, 0)), true);
    // Only the first 65536 bytes go before the second acknowledgement: a read
    // of the whole reply is never answered.
    EXPECT_FALSE(client.read(length, 300));
}

TEST_F(TransferTest, ReplyAboveOnePartComesInTwoReads)
{
    ASSERT_TRUE(lock.start({"--seed-audit", "5000"}));
    const std::uint32_t length = sendRequest(req::auditTrail());
    ASSERT_EQ(client.write(Bytes(64, 0)), true);
    const auto first = client.read(65536);
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)[0], 0x07);
    // The entry count fills bytes 9 to 12, the last four of the 13-byte head.
    EXPECT_EQ(le32(*first, 9), 5001u);
    ASSERT_EQ(client.write(Bytes(64, 0)), true);
    // The second part is the remainder, 80029 - 65536 = 14493 bytes.
    EXPECT_TRUE(client.read(length - 65536));
}

TEST_F(TransferTest, ReadBeforeTheAcknowledgementIsNotAnswered)
{
    sendRequest(req::version());
    EXPECT_FALSE(client.read(4, 300));
}

TEST_F(TransferTest, PacketOutOfTurnAbandonsTheWaitingReply)
{
    sendRequest(req::version());
    ASSERT_TRUE(driver.gatedWrite(client, TransferDriver::controlPacket(1, 0xA1)));
    const auto answer = client.read(64);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(TransferDriver::isAnswer(*answer, 1, 0xF0));
    // This would have released the version reply if the packet had not come in between. Now there
    // is nothing left for it to release.
    ASSERT_EQ(client.write(Bytes(64, 0)), true);
    EXPECT_FALSE(client.read(4, 300));
}

TEST_F(TransferTest, StrayAcknowledgementIsIgnored)
{
    ASSERT_TRUE(driver.open(client));
    ASSERT_EQ(client.write(Bytes(64, 0)), true);
    ASSERT_TRUE(driver.gatedWrite(client, TransferDriver::controlPacket(1, 0xA0)));
    // An answer drawn by the stray bytes would arrive here first and fail the check.
    const auto answer = client.read(64);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(TransferDriver::isAnswer(*answer, 1, 0xF0));
}
