// The emulator's fault switches, each seen from the PC's side of an exchange.

#include "LockSimTest.h"

#include <chrono>

namespace
{

struct FaultCase {
    const char *name;
    QStringList options;
    Bytes request;
    Outcome outcome;
    int timeoutMs = 3000; // short where the lock is to stay silent
};

void PrintTo(const FaultCase &c, std::ostream *out)
{
    *out << c.name;
}

} // namespace

class FaultTest : public LockSimTest, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(FaultTest, FailsTheExchangeAsTheSwitchSays)
{
    ASSERT_TRUE(lock.start(GetParam().options));
    EXPECT_EQ(lock.exchange(GetParam().request, GetParam().timeoutMs).outcome, GetParam().outcome);
    // A fault concerns the exchange alone; the emulator process must survive each of them.
    EXPECT_TRUE(lock.running());
}

// The two cases of silence wait 300 ms instead of 3000, since they can end only by running out of
// time. The code 0x0b in the first one is that of GetClock, the request it sends.
INSTANTIATE_TEST_SUITE_P(
    Switches, FaultTest,
    ::testing::Values(
        FaultCase{"NeverAnswerOneCode",
                  {"--never-answer", "0x0b"},
                  req::getClock(),
                  Outcome::Failed,
                  300},
        FaultCase{
            "NeverAnswerAll", {"--never-answer", "all"}, req::version(), Outcome::Failed, 300},
        FaultCase{"RefuseHeader", {"--refuse-header"}, req::version(), Outcome::HeaderRefused},
        FaultCase{"RejectStatus", {"--reject-status"}, req::version(), Outcome::StatusRefused},
        FaultCase{"OversizeReply", {"--oversize-reply"}, req::version(), Outcome::ReplyTooLong},
        FaultCase{"CutReply", {"--cut-reply"}, req::auditTrail(), Outcome::Failed}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FaultTest, NeverAnswerSparesOtherCommandsAndDoesNotCarryTheRequestOut)
{
    // The switch may be repeated and takes decimal as well as hexadecimal codes: 11 is 0x0B,
    // GetClock. The empty user list below shows that the unanswered PutUser was not carried out.
    ASSERT_TRUE(lock.start({"--never-answer", "0x13", "--never-answer", "11"}));
    EXPECT_EQ(lock.exchange(req::putUser(req::userRecord(1111, 0x48, 4)), 300).outcome,
              Outcome::Failed);
    EXPECT_EQ(lock.exchange(req::getClock(), 300).outcome, Outcome::Failed);
    EXPECT_EQ(send(req::getUserList()), (Bytes{0x12, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(FaultTest, RejectedStatusStillCarriesTheRequestOut)
{
    ASSERT_TRUE(lock.start({"--reject-status"}));
    // The outcome is left unchecked because the failure is expected; what counts is the multiEntry
    // value of 1 in the state afterwards.
    lock.exchange(req::putSettings({0, 0, 1, 0, 0, 1}));
    EXPECT_EQ(lock.state().value("settings").toObject().value("multiEntry").toInt(), 1);
}

TEST_F(FaultTest, OversizeReplyIsReportedAndSentInFull)
{
    ASSERT_TRUE(lock.start({"--oversize-reply"}));
    TransferDriver driver(lock.socketPath());
    LinkTestClient client;
    ASSERT_TRUE(driver.open(client));
    // The exchange is driven step by step to see the sizes: control packet, 64-byte read, request,
    // 64-byte status, then a 64-byte write ahead of each part of the reply.
    ASSERT_TRUE(driver.gatedWrite(client, TransferDriver::controlPacket(5, 0xA2, 1)));
    ASSERT_TRUE(client.read(64));
    ASSERT_EQ(client.write(req::version()), true);
    const auto status = client.read(64);
    ASSERT_TRUE(status);
    // The length reported at offset 5 of the status is one byte above 524288, the size of the
    // reply area used with the transport library.
    EXPECT_EQ(le32(*status, 5), 524289u);
    ASSERT_EQ(client.write(Bytes(64, 0)), true);
    const auto first = client.read(65536);
    ASSERT_TRUE(first);
    // The version reply comes first and a zero follows it, so the real answer is lengthened rather
    // than replaced.
    EXPECT_EQ(Bytes(first->begin(), first->begin() + 5), (Bytes{0x01, 0, 1, 0, 0}));
    ASSERT_EQ(client.write(Bytes(64, 0)), true);
    // The remaining 458753 bytes are asked for in one read, which succeeds only if the emulator
    // really sends what it reported.
    EXPECT_TRUE(client.read(524289 - 65536));
}

TEST_F(FaultTest, CutReplyClosesTheConnectionInTheMiddleOfTheReadFrame)
{
    ASSERT_TRUE(lock.start({"--cut-reply"}));
    TransferDriver driver(lock.socketPath());
    LinkTestClient client;
    ASSERT_TRUE(driver.open(client));
    ASSERT_TRUE(driver.gatedWrite(client, TransferDriver::controlPacket(5, 0xA2, 1)));
    ASSERT_TRUE(client.read(64));
    ASSERT_EQ(client.write(req::version()), true);
    ASSERT_TRUE(client.read(64));
    ASSERT_EQ(client.write(Bytes(64, 0)), true);
    // The count of the read, 4, least significant byte first. The frame is sent by hand because
    // its answer is cut off and has to be examined as raw bytes.
    const std::uint8_t count[4] = {4, 0, 0, 0};
    ASSERT_TRUE(client.send(locklink::FrameType::Read, count));
    // A frame announcing 4 bytes, then only the first 2 and the end.
    EXPECT_EQ(client.receiveUntilClosed(), (Bytes{'r', 4, 0, 0, 0, 0x01, 0}));
    EXPECT_TRUE(lock.running());
}

TEST_F(FaultTest, RefusedFirstFormsAreCountedOverTheRun)
{
    ASSERT_TRUE(lock.start({"--refuse-first-pipe-form", "10"}));
    TransferDriver driver(lock.socketPath());
    LinkTestClient client;
    ASSERT_TRUE(driver.open(client));
    // Seven refusals of the read pipe's first form, then its second form;
    // three more refusals of the write pipe's first form.
    EXPECT_EQ(driver.readPipeAttempts, 8);
    EXPECT_EQ(driver.writePipeAttempts, 4);
    // The ten refusals are used up, so each pipe opens at its first attempt. The count belongs to
    // the emulator's run and does not start again with a new connection.
    ASSERT_TRUE(driver.open(client));
    EXPECT_EQ(driver.readPipeAttempts, 1);
    EXPECT_EQ(driver.writePipeAttempts, 1);
}

TEST_F(FaultTest, DelayHoldsBackEachAnswer)
{
    ASSERT_TRUE(lock.start({"--delay-ms", "80"}));
    LinkTestClient client;
    ASSERT_TRUE(client.connectTo(lock.socketPath()));
    // Timing starts after connecting, so the span covers exactly two answers, and two delays of 80
    // ms make the 160 ms expected. There is no upper bound, as a busy host may take longer.
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(client.openDevice(pcnames::kDevice), true);
    EXPECT_EQ(client.openPipe(pcnames::kReadFirst), true);
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(160));
    EXPECT_EQ(lock.exchange(req::version()).reply, (Bytes{0x01, 0, 1, 0}));
}
