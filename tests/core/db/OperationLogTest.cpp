/*
 * Checks which file a log line goes to and how its bytes are formed. The file tests run in a
 * temporary current folder, and a manual clock sets the date that picks the file; the others call
 * the formatting and naming functions directly. The log path is relative, so the fixture changes
 * the current folder of the whole process and has to put it back.
 */
#include "core/db/OperationLog.h"
#include "support/ManualClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

class OperationLogTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
        ASSERT_TRUE(QDir().mkdir(QStringLiteral("log")));
    }
    void TearDown() override { QDir::setCurrent(m_previous); }

    QByteArray logFile(const QString &name) const
    {
        QFile file(m_folder.filePath(QStringLiteral("log/") + name));
        // The marker keeps a file that cannot be opened apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Read at construction, before SetUp changes the folder. TearDown returns there before
    // m_folder is destroyed and its directory removed.
    const QString m_previous = QDir::currentPath();
    QTemporaryDir m_folder;
    ManualClock m_clock{QDateTime(QDate(2023, 12, 17), QTime(10, 0))};
};

TEST_F(OperationLogTest, LinesOfOneDayFollowEachOtherInOneFile)
{
    AppendLogLine(QStringLiteral("4"));
    AppendLogLine(QStringLiteral("카드있음 ,   지문은 swsize:804"));
    EXPECT_EQ(logFile(QStringLiteral("1217log.txt")),
              QByteArray("4\r\n") + QStringLiteral("카드있음 ,   지문은 swsize:804\r\n").toUtf8());
}

TEST_F(OperationLogTest, ALineJustAfterMidnightGoesToTheNewDaysFile)
{
    m_clock.set(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)));
    AppendLogLine(QStringLiteral("before"));
    m_clock.set(QDateTime(QDate(2024, 1, 1), QTime(0, 0, 1)));
    AppendLogLine(QStringLiteral("after"));
    EXPECT_EQ(logFile(QStringLiteral("1231log.txt")), QByteArray("before\r\n"));
    EXPECT_EQ(logFile(QStringLiteral("0101log.txt")), QByteArray("after\r\n"));
}

TEST_F(OperationLogTest, WithoutALogFolderNothingIsWrittenOrCreated)
{
    ASSERT_TRUE(QDir().rmdir(QStringLiteral("log")));
    AppendLogLine(QStringLiteral("lost"));
    EXPECT_FALSE(QFileInfo::exists(m_folder.filePath(QStringLiteral("log"))));
}

TEST(LogLineTest, ALongTextIsCutAtACharacterAndTheLineStillEnds)
{
    const QByteArray ascii = LogLineBytes(QString(2000, QLatin1Char('a')));
    // The limit includes the line end: 1021 letters and two bytes for CR LF.
    EXPECT_EQ(ascii.size(), 1023);
    EXPECT_TRUE(ascii.endsWith("a\r\n"));

    const QByteArray korean = LogLineBytes(QString(400, QChar(0xAC00)));
    // This character takes three bytes in UTF-8. Of the 1021 bytes for text, 340 whole characters
    // fill 1020, and the last byte stays unused.
    EXPECT_EQ(korean.size(), 340 * 3 + 2);
    EXPECT_TRUE(korean.endsWith("\r\n"));
    EXPECT_EQ(QString::fromUtf8(korean.chopped(2)), QString(340, QChar(0xAC00)));
}

TEST(LogLineTest, TheFileIsNamedByMonthAndDay)
{
    EXPECT_EQ(LogFilePath(QDate(2024, 1, 5)), QStringLiteral("log/0105log.txt"));
    EXPECT_EQ(LogFilePath(QDate(1999, 12, 17)), QStringLiteral("log/1217log.txt"));
}

} // namespace
