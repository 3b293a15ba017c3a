// The lock channel through the real transport library against the lock
// emulator.

#include "RealTransport.h"
#include "core/app/ProcessState.h"
#include "core/lock/LockBasicCommands.h"
#include "core/lock/LockChannel.h"
#include "support/EmulatorLock.h"
#include "support/ScriptedPrompter.h"
#include "support/TestPaths.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace
{

using namespace std::chrono_literals;

class LockChannelEmulatorTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(m_transport.loaded()) << TestPaths::transportLibrary; }

    ScriptedPrompter &prompter() { return m_prompter.get(); }

    // Sets the firmware version that the emulator's state file holds.
    bool setFirmwareVersion(int major, int minor)
    {
        QFile file(QString::fromStdString(m_lock.statePath()));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        QJsonObject firmware = root.value(QLatin1String("firmware")).toObject();
        firmware.insert(QLatin1String("major"), major);
        firmware.insert(QLatin1String("minor"), minor);
        root.insert(QLatin1String("firmware"), firmware);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(QJsonDocument(root).toJson()) > 0;
    }

    static QDateTime moment(const LockTime &t)
    {
        return {QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second), Qt::UTC};
    }

    EmulatorLock m_lock;

  private:
    struct FreshState {
        FreshState() { resetProcessState(); }
    };
    FreshState m_fresh;
    ScopedPrompter m_prompter;
    RealTransport m_transport;
};

TEST_F(LockChannelEmulatorTest, ReadsTheFirmwareVersion)
{
    ASSERT_TRUE(m_lock.start()); // writes a fresh state file
    m_lock.stop();
    ASSERT_TRUE(setFirmwareVersion(3, 12));
    ASSERT_TRUE(m_lock.start());

    QString text;
    EXPECT_GT(GetLockFirmwareVersion(text), 3);
    EXPECT_EQ(text, QStringLiteral("Ver 3.12"));
    EXPECT_EQ(ReplyArea()[0], static_cast<std::uint8_t>(LockCommand::Version));
    EXPECT_TRUE(prompter().prompts().isEmpty());
}

TEST_F(LockChannelEmulatorTest, UnpluggedLockGivesZeroAndTheCableMessage)
{
    QString text = QStringLiteral("unchanged");
    EXPECT_EQ(GetLockFirmwareVersion(text), 0);
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    EXPECT_EQ(prompter().texts(), QStringList{kConnectLockText});
    EXPECT_EQ(prompter().prompts().first().caption, kDirectCaption);
}

TEST_F(LockChannelEmulatorTest, ClockSetIsReadBack)
{
    ASSERT_TRUE(m_lock.start());
    const LockTime set{2031, 6, 15, 12, 34, 56};
    EXPECT_NE(SetLockClock(set), 0);

    LockTime read;
    EXPECT_EQ(GetLockClock(read), 9);
    EXPECT_EQ(ReplyArea()[0], static_cast<std::uint8_t>(LockCommand::GetClock));
    // The lock's clock runs on from the value set, never behind it.
    const qint64 ran = moment(set).secsTo(moment(read));
    EXPECT_GE(ran, 0);
    EXPECT_LE(ran, 5);
    EXPECT_TRUE(prompter().prompts().isEmpty());
}

// Waits the channel's real 8000 ms: each answer frame of the lock's first
// exchange comes a second late, so that exchange takes longer than that; the
// next one is answered at once but queues behind the abandoned worker.
TEST_F(LockChannelEmulatorTest, LateAnswerAfterTimeOutSparesTheNextExchange)
{
    ASSERT_TRUE(m_lock.start({"--delay-ms", "1000", "--delay-exchanges", "1"}));
    const LockTime late{2032, 2, 29, 23, 59, 0};
    EXPECT_EQ(SetLockClock(late), 0);
    EXPECT_EQ(ReplyLength(), 0);
    ASSERT_EQ(prompter().prompts().size(), 1);
    EXPECT_EQ(prompter().prompts().first().text, kLockTimeoutText);
    EXPECT_EQ(prompter().prompts().first().caption, QStringLiteral("Vigilo Ver 2.0"));

    // Sent while the abandoned exchange is still inside the library: it gets
    // its own reply, and the late one set the clock after all.
    LockTime read;
    EXPECT_EQ(GetLockClock(read), 9);
    EXPECT_EQ(ReplyLength(), 9);
    EXPECT_EQ(ReplyArea()[0], static_cast<std::uint8_t>(LockCommand::GetClock));
    const qint64 ran = moment(late).secsTo(moment(read));
    EXPECT_GE(ran, 0);
    EXPECT_LE(ran, 15);

    const std::vector<RecordedCall> calls = RealTransport::calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].result, 1);
    EXPECT_EQ(calls[0].replyLength, 2); // SetClock's reply, which nobody read
    EXPECT_EQ(calls[1].result, 1);
    EXPECT_EQ(calls[1].replyLength, 9);
    EXPECT_EQ(RealTransport::maxConcurrentCalls(), 1);
    EXPECT_EQ(prompter().prompts().size(), 1);
}

// Waits the channel's 8000 ms and the rest of the library's read wait: the
// lock takes a PutSchedule and never answers it. The library gives that
// exchange up on its own, so the next command the lock answers gets through.
TEST_F(LockChannelEmulatorTest, UnansweredRequestLeavesTheLinkToTheNext)
{
    ASSERT_TRUE(m_lock.start({"--never-answer", "0x2F"}));
    beginLockRequest(LockCommand::PutSchedule);
    EXPECT_EQ(SendLockCommand(), 0);
    const auto boxShown = std::chrono::steady_clock::now();
    ASSERT_EQ(prompter().prompts().size(), 1);
    EXPECT_EQ(prompter().prompts().first().text, kLockTimeoutText);
    EXPECT_EQ(prompter().prompts().first().caption, kDirectCaption);

    LockTime read;
    EXPECT_EQ(GetLockClock(read), 9);
    EXPECT_LT(std::chrono::steady_clock::now() - boxShown, 15s);
    EXPECT_EQ(ReplyArea()[0], static_cast<std::uint8_t>(LockCommand::GetClock));
    EXPECT_EQ(prompter().prompts().size(), 1);

    const std::vector<RecordedCall> calls = RealTransport::calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].result, 0); // the silent read failed
    EXPECT_GT(calls[0].inside, kLockReplyWait);
    EXPECT_EQ(calls[1].result, 1);
    EXPECT_EQ(RealTransport::maxConcurrentCalls(), 1);
}

} // namespace
