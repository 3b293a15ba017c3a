// Firmware files sent through the real transport library to the lock
// emulator, which assembles the image and installs it.

#include "RealTransport.h"
#include "core/app/ProcessState.h"
#include "core/lock/FirmwareUpgrade.h"
#include "core/lock/LockBasicCommands.h"
#include "core/lock/LockBytes.h"
#include "core/lock/LockChannel.h"
#include "support/EmulatorLock.h"
#include "support/ScriptedPrompter.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// The whole file's size, then the block's offset and length within it. Equality is defaulted so
// that whole lists of headers can be compared.
struct BlockHeader {
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    bool operator==(const BlockHeader &) const = default;
};

class FirmwareUpgradeEmulatorTest : public ::testing::Test
{
  protected:
    // A fatal failure here keeps the test body from running without the library or the directory.
    void SetUp() override
    {
        ASSERT_TRUE(m_transport.loaded());
        ASSERT_TRUE(m_dir.isValid());
    }

    ScriptedPrompter &prompter() { return m_prompter.get(); }

    // A file of `size` bytes of a repeating pattern, starting with `head`.
    QString writeFile(qint64 size, const QByteArray &head = {})
    {
        QByteArray bytes(size, '\0');
        // The bytes run 3, 10, 17 and so on, and repeat every 256 bytes.
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 7 + 3);
        // Both the replaced part and the new one are limited to `size`, so a head longer than the
        // file cannot make it grow.
        bytes.replace(0, std::min<qint64>(head.size(), size), head.left(size));
        const QString path = m_dir.filePath(QStringLiteral("image.bin"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        m_written = bytes;
        return path;
    }

    // Sends the file, noting the header that the lock echoed for each block.
    FirmwareOutcome send(const QString &path)
    {
        return sendFirmwareFile(path, [this](int sent, int total) {
            m_progress.push_back({sent, total});
            // The reply area is shared by all exchanges, so the echo is copied here, while it
            // still belongs to the block just reported. The three fields start at bytes 1, 5 and
            // 9, least significant byte first.
            const std::uint8_t *echo = ReplyArea().data();
            m_echoed.push_back({lockbytes::getLe32(echo + 1), lockbytes::getLe32(echo + 5),
                                lockbytes::getLe32(echo + 9)});
        });
    }

    // Reads the file anew on each call. If it cannot be opened, the empty object makes the
    // comparisons fail without a crash.
    QJsonObject firmwareState() const
    {
        QFile file(QString::fromStdString(m_lock.statePath()));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll())
            .object()
            .value(QLatin1String("firmware"))
            .toObject();
    }

    // This is an exchange of its own: it adds to the recorded calls and replaces the reply area.
    // Tests therefore check both before asking for the version.
    QString lockVersion()
    {
        QString text;
        GetLockFirmwareVersion(text);
        return text;
    }

    EmulatorLock m_lock;
    QByteArray m_written;
    std::vector<std::pair<int, int>> m_progress;
    std::vector<BlockHeader> m_echoed;

  private:
    struct FreshState {
        FreshState() { resetProcessState(); }
    };
    // Members are built in this order, so the process state is reset before the prompter and the
    // transport are set up. On teardown the transport goes before the prompter, and the lock
    // declared above outlives both.
    FreshState m_fresh;
    ScopedPrompter m_prompter;
    RealTransport m_transport;
    QTemporaryDir m_dir;
};

struct BlockCase {
    qint64 size;
    std::vector<BlockHeader> blocks;
};

class FirmwareBlocksTest : public FirmwareUpgradeEmulatorTest,
                           public ::testing::WithParamInterface<BlockCase>
{
};

TEST_P(FirmwareBlocksTest, WholeFileIsSentInBlocksAndInstalled)
{
    ASSERT_TRUE(m_lock.start());
    const BlockCase &c = GetParam();
    EXPECT_EQ(send(writeFile(c.size)), FirmwareOutcome::Complete);

    // The echoed headers prove what arrived at the lock; the call count then shows that no block
    // was sent twice.
    EXPECT_EQ(m_echoed, c.blocks);
    EXPECT_EQ(RealTransport::calls().size(), c.blocks.size());
    const int total = int(c.blocks.size());
    EXPECT_EQ(m_progress.back(), std::make_pair(total, total));
    const QJsonObject firmware = firmwareState();
    EXPECT_EQ(firmware.value(QLatin1String("imageSize")).toInteger(), c.size);
    EXPECT_EQ(firmware.value(QLatin1String("imageSha256")).toString(),
              QString::fromLatin1(
                  QCryptographicHash::hash(m_written, QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(lockVersion(), QStringLiteral("Ver 1.1")); // an untagged image raises the minor
    EXPECT_TRUE(prompter().prompts().isEmpty());
}

// A block carries at most 61440 bytes. One byte more needs a second block with offset 61440 and
// length 1, while the size field stays 61441 in both.
INSTANTIATE_TEST_SUITE_P(Sizes, FirmwareBlocksTest,
                         ::testing::Values(BlockCase{61440, {{61440, 0, 61440}}},
                                           BlockCase{61441, {{61441, 0, 61440}, {61441, 61440, 1}}},
                                           BlockCase{1, {{1, 0, 1}}}),
                         [](const ::testing::TestParamInfo<BlockCase> &info) {
                             return "Bytes" + std::to_string(info.param.size);
                         });

TEST_F(FirmwareUpgradeEmulatorTest, TaggedImageSetsTheLockVersion)
{
    ASSERT_TRUE(m_lock.start());
    // The explicit length takes in the six letters and the two raw bytes 4 and 2, which become
    // "Ver 4.2".
    EXPECT_EQ(send(writeFile(100, QByteArray("VGLOFW\x04\x02", 8))), FirmwareOutcome::Complete);
    EXPECT_EQ(lockVersion(), QStringLiteral("Ver 4.2"));
}

// The lock refuses an image above 8 MiB at its first block and ends the
// transfer there: its word, not a failed exchange.
TEST_F(FirmwareUpgradeEmulatorTest, LockEndingTheTransferEndsIt)
{
    ASSERT_TRUE(m_lock.start());
    // 8388609 bytes would take 137 blocks, but only the first is sent.
    EXPECT_EQ(send(writeFile(8 * 1024 * 1024 + 1)), FirmwareOutcome::EndedByLock);
    EXPECT_EQ(RealTransport::calls().size(), 1u);
    // Byte 13 follows the echoed header and is 1 when the lock ends the transfer. That block is
    // not reported as progress.
    EXPECT_EQ(ReplyArea()[13], 1);
    EXPECT_TRUE(m_progress.empty());
    EXPECT_EQ(lockVersion(), QStringLiteral("Ver 1.0"));
    EXPECT_TRUE(prompter().prompts().isEmpty());
}

// An empty file has no first block, so there is no exchange and no message either.
TEST_F(FirmwareUpgradeEmulatorTest, EmptyFileSendsNothing)
{
    ASSERT_TRUE(m_lock.start());
    EXPECT_EQ(send(writeFile(0)), FirmwareOutcome::NothingSent);
    EXPECT_TRUE(RealTransport::calls().empty());
    EXPECT_TRUE(prompter().prompts().isEmpty());
}

TEST_F(FirmwareUpgradeEmulatorTest, FileThatCannotBeOpenedIsReported)
{
    ASSERT_TRUE(m_lock.start());
    EXPECT_EQ(send(QStringLiteral("/nonexistent/image.bin")), FirmwareOutcome::OpenError);
    EXPECT_TRUE(RealTransport::calls().empty());
    ASSERT_EQ(prompter().texts(), QStringList{QStringLiteral("File Open Error!")});
    EXPECT_TRUE(prompter().prompts().first().caption.isEmpty());
    EXPECT_EQ(prompter().prompts().first().icon, PromptIcon::None);
}

TEST_F(FirmwareUpgradeEmulatorTest, UnpluggedLockGivesTheCableMessage)
{
    // The lock was never started. The file needs two blocks, yet sending stops after the first one
    // fails.
    EXPECT_EQ(send(writeFile(61441)), FirmwareOutcome::NoReply);
    EXPECT_EQ(RealTransport::calls().size(), 1u);
    EXPECT_EQ(prompter().texts(), QStringList{kConnectLockText});
    EXPECT_EQ(prompter().prompts().first().caption, kAppCaption);
}

} // namespace
