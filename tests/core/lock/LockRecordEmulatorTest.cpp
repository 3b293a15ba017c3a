// The record senders and the download store through the real transport
// library against the lock emulator, over a real database.

#include "RealTransport.h"
#include "core/db/DbHelpers.h"
#include "core/db/DbLockGuard.h"
#include "core/db/ParamBuilder.h"
#include "core/lock/DownloadedUser.h"
#include "core/lock/LockBytes.h"
#include "core/lock/LockChannel.h"
#include "core/lock/LockSenders.h"
#include "core/records/UserDialogRules.h"
#include "support/DatabaseTest.h"
#include "support/EmulatorLock.h"
#include "support/ScriptedPrompter.h"
#include "support/TestPaths.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

namespace
{

// Builds templates of 800 bytes each. The values run from 1 to 253 and repeat, so no byte is 0. As
// 253 does not divide 800, the second template starts with 800 % 253 + 1 = 42 instead of 1, and
// swapped or shifted templates do not compare equal.
QByteArray templates(int count)
{
    QByteArray data;
    for (int i = 0; i < count * 800; ++i)
        data.append(static_cast<char>(i % 253 + 1));
    return data;
}

// The form fpdata has in the database: a four-byte count, low byte first, then the templates.
// counted(2) is 4 + 2 * 800 = 1604 bytes long.
QByteArray counted(int count)
{
    QByteArray data(4, '\0');
    data[0] = static_cast<char>(count);
    return data + templates(count);
}

// Gives each test a running emulator, the real transport and a temporary log folder on top of the
// database from DatabaseTest. Tests call the senders or the store function and then compare the
// emulator's state file, the database rows or the log lines.
class LockRecordEmulatorTest : public DatabaseTest
{
  protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // gtest still calls TearDown after a skipped or failed SetUp, so TearDown has to cope with
        // members that were not set up here.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_transport = std::make_unique<RealTransport>();
        ASSERT_TRUE(m_transport->loaded()) << TestPaths::transportLibrary;
        ASSERT_TRUE(m_lock.start());
        ASSERT_TRUE(m_logFolder.isValid());
        // The current directory belongs to the whole process, so it is kept for TearDown. The log
        // folder must exist and be current before a test logs, because logLines looks for the file
        // there.
        m_previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir(m_logFolder.path()).mkdir(QStringLiteral("log")));
        QDir::setCurrent(m_logFolder.path());
    }

    void TearDown() override
    {
        // Empty when SetUp returned before it was filled in. The folder has to be left before
        // m_logFolder is destroyed, as Windows does not remove a directory that is current.
        if (!m_previousFolder.isEmpty())
            QDir::setCurrent(m_previousFolder);
        m_lock.stop();
        m_transport.reset();
        DatabaseTest::TearDown();
    }

    // Reads the state file anew on each call, so call it after the send under test. A file that
    // does not open gives an empty object, and lookups then yield their defaults; a check that a
    // default could satisfy needs a default outside the expected range.
    QJsonObject lockState() const
    {
        QFile file(QString::fromStdString(m_lock.statePath()));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // The file is named after today's month and day, for example 0501log.txt on the first of May.
    // Lines end in CRLF, and skipping empty parts drops the piece behind the last one.
    QStringList logLines() const
    {
        QFile file(QDir(m_logFolder.path())
                       .filePath(QStringLiteral("log/%1log.txt")
                                     .arg(QDate::currentDate().toString(QStringLiteral("MMdd")))));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // The g_id of 1 tells this row from a downloaded one, which is stored with 0;
    // ExistingUserIsNeverOverwritten relies on that.
    void addStoredUser(int id, const QByteArray &fpdata)
    {
        ParamBuilder params;
        params.integer("id", id).integer("g_id", 1).text("validtype", QStringLiteral("1"));
        params.bytes("fpdata", fpdata);
        ASSERT_TRUE(InsertRow("tUser", params.descriptors()));
    }

    // A record-form reply as the lock sends it for user `id`.
    static void putRecordReply(int id, std::uint8_t flags, const QByteArray &prints,
                               int length = -1, std::uint8_t level = 0x13)
    {
        // The record starts at byte 13, with the ID first, the flags at 17, the level at 18 and
        // the card number at 116; the prints follow from 133. Two templates thus give a reply
        // length of 133 + 1600 = 1733. A length of 0 or more replaces that value without changing
        // the bytes written, which lets a test state a shorter reply than the area holds.
        const auto reply = ReplyArea();
        std::fill(reply.begin(), reply.begin() + 133 + prints.size() + 8, std::uint8_t{0});
        reply[0] = 0x12;
        lockbytes::putLe32(reply.data() + 13, static_cast<std::uint32_t>(id));
        reply[13 + 4] = flags;
        reply[13 + 5] = level;
        // Copies the five digits without a terminator; the zeros from the fill above follow them.
        std::memcpy(reply.data() + 13 + 103, "40123", 5);
        std::memcpy(reply.data() + 133, prints.constData(),
                    static_cast<std::size_t>(prints.size()));
        ReplyLength() = length < 0 ? static_cast<std::int32_t>(133 + prints.size()) : length;
    }

    EmulatorLock m_lock;
    ScopedPrompter m_prompter;

  private:
    std::unique_ptr<RealTransport> m_transport;
    QTemporaryDir m_logFolder;
    QString m_previousFolder;
};

TEST_P(LockRecordEmulatorTest, SendUserStoresTheRecordInTheLock)
{
    ParamBuilder params;
    params.integer("id", 1234)
        .integer("g_id", 1)
        .text("validtype", QStringLiteral("1"))
        .text("seculevel", QStringLiteral("3"))
        .text("cardnum", QStringLiteral("40123"))
        .bytes("fpdata", counted(1));
    ASSERT_TRUE(InsertRow("tUser", params.descriptors()));

    EXPECT_EQ(SendUser(2, 1, 1234), std::optional<QString>(QStringLiteral("SUCCESS")));
    const QJsonArray users = lockState().value(QLatin1String("users")).toArray();
    ASSERT_EQ(users.size(), 1);
    const QJsonObject user = users.first().toObject();
    EXPECT_EQ(user.value(QLatin1String("id")).toInt(), 1234);
    EXPECT_EQ(user.value(QLatin1String("flags")).toString(), QStringLiteral("0xC3"));
    EXPECT_EQ(user.value(QLatin1String("card")).toString(), QStringLiteral("40123"));
    const QJsonArray stored = user.value(QLatin1String("templates")).toArray();
    ASSERT_EQ(stored.size(), 1);
    // The lock holds the bare template: the four-byte count in front of it in fpdata is not part
    // of what arrives.
    EXPECT_EQ(stored.first().toString(), QString::fromLatin1(templates(1).toHex()));

    // An ID the lock cannot hold is refused.
    addUser(9999, 2, QStringLiteral("2"));
    EXPECT_EQ(SendUser(2, 2, 9999), std::optional<QString>(QStringLiteral("FAIL")));
    // With the emulator stopped no answer comes at all, which is reported as nullopt and so stays
    // distinct from the FAIL of a refusal.
    m_lock.stop();
    EXPECT_EQ(SendUser(2, 1, 1234), std::nullopt);
}

TEST_P(LockRecordEmulatorTest, ZoneSchedulesClearFirstThenFollowInTypeOrder)
{
    // Only three of the five rows may be sent: the one of zone 3 and the one for uid 1111 stay
    // out. The three are inserted as types 4, 2, 5 and must arrive in the order 2, 4, 5 with
    // sequences 1 to 3. The row of type 2 is expected in the lock as type 1, while 4 and 5 keep
    // their numbers. The clearing packet and one packet per row make the four calls.
    prepare(QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) "
                           "values (2, 4, 0, 4, 9, '09001000'), (2, 2, 0, 2, 8, '08301745'), "
                           "(2, 5, 0, 5, 13, '00002359'), (3, 1, 0, 1, 1, '01000200'), "
                           "(2, 1, 1111, 10, 1, '01000200')"));
    const std::size_t before = RealTransport::calls().size();
    SendZoneSchedules(2);
    EXPECT_EQ(RealTransport::calls().size() - before, 4u);
    const QJsonArray schedules = lockState().value(QLatin1String("zoneSchedules")).toArray();
    ASSERT_EQ(schedules.size(), 3);
    const int expected[3][3] = {{1, 1, 8}, {2, 4, 9}, {3, 5, 13}};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject entry = schedules.at(i).toObject();
        EXPECT_EQ(entry.value(QLatin1String("sequence")).toInt(), expected[i][0]);
        EXPECT_EQ(entry.value(QLatin1String("type")).toInt(), expected[i][1]);
        EXPECT_EQ(entry.value(QLatin1String("dayCode")).toInt(), expected[i][2]);
    }
    EXPECT_EQ(schedules.at(0).toObject().value(QLatin1String("start")).toString(),
              QStringLiteral("08:30"));
    EXPECT_EQ(schedules.at(0).toObject().value(QLatin1String("end")).toString(),
              QStringLiteral("17:45"));
}

TEST_P(LockRecordEmulatorTest, ZoneSchedulesHoldTheDatabaseLockAcrossTheirLoop)
{
    prepare(QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) "
                           "values (2, 1, 0, 1, 1, '08001700'), (2, 1, 0, 1, 2, '08001700'), "
                           "(2, 1, 0, 1, 3, '08001700')"));
    // Restarted with a delay so that the loop lasts long enough for the other thread to ask for
    // the database lock while packets are still to come.
    m_lock.stop();
    ASSERT_TRUE(m_lock.start({"--delay-ms", "20"}));
    const std::size_t before = RealTransport::calls().size();
    std::atomic<std::size_t> callsWhenLocked{0};
    std::thread other([&] {
        // After the first row's exchange the loop is under way; the lock
        // comes free only once every packet of the loop has gone out.
        RealTransport::waitForCalls(before + 2, std::chrono::seconds(20));
        // Were the lock given up between packets, this guard could be taken after the second or
        // third call and the count would be below 4.
        DbLockGuard guard;
        callsWhenLocked = RealTransport::calls().size() - before;
    });
    SendZoneSchedules(2);
    other.join();
    EXPECT_EQ(RealTransport::calls().size() - before, 4u);
    EXPECT_EQ(callsWhenLocked.load(), 4u);
}

TEST_P(LockRecordEmulatorTest, LockClockIsSetOneSecondAhead)
{
    SendLockClock();
    // The default of -100 makes a missing value fail the lower bound. One second ahead is the aim,
    // and 0 to 2 leaves a second on either side for rounding and the time the exchange takes.
    const int offset = lockState().value(QLatin1String("clockOffsetSeconds")).toInt(-100);
    EXPECT_GE(offset, 0);
    EXPECT_LE(offset, 2);
}

TEST_P(LockRecordEmulatorTest, HolidaysAndGgmScheduleReachTheLock)
{
    prepare(QStringLiteral("insert into tHoliday (id, name, start_date, end_date) values "
                           "(1, 'Xmas', '1225', '1226'), (2, 'New', '0101', '0102')"));
    // Of these three rows of zone 2 only the one with daycode 13 is to arrive; the size of 1
    // checked below keeps out both the row with daycode 0 and the one with gid 2.
    prepare(QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) "
                           "values (2, 1, 0, 1, 13, '00002359'), (2, 1, 0, 1, 0, '01000200'), "
                           "(2, 2, 0, 2, 3, '01000200')"));
    SendHolidays();
    SendGgmSchedule(2);
    const QJsonObject state = lockState();
    const QJsonArray holidays = state.value(QLatin1String("holidays")).toArray();
    ASSERT_EQ(holidays.size(), 2);
    QStringList seen;
    for (const QJsonValue &h : holidays)
        seen << QStringLiteral("%1 %2 %3")
                    .arg(h.toObject().value(QLatin1String("sequence")).toInt())
                    .arg(h.toObject().value(QLatin1String("start")).toString(),
                         h.toObject().value(QLatin1String("end")).toString());
    // Either holiday may be numbered first, so this one passes with sequence 1 or 2, but 1225 has
    // to come back as 12-25.
    EXPECT_TRUE(seen.contains(QStringLiteral("1 12-25 12-26")) ||
                seen.contains(QStringLiteral("2 12-25 12-26")))
        << seen.join(QLatin1Char(';')).toStdString();
    EXPECT_TRUE(seen.filter(QStringLiteral("01-01 01-02")).size() == 1);
    const QJsonArray ggm = state.value(QLatin1String("ggmSchedules")).toArray();
    ASSERT_EQ(ggm.size(), 1);
    EXPECT_EQ(ggm.first().toObject().value(QLatin1String("dayCode")).toInt(), 13);
    EXPECT_EQ(ggm.first().toObject().value(QLatin1String("end")).toString(),
              QStringLiteral("23:59"));
}

TEST_P(LockRecordEmulatorTest, LockSettingsGoToTheLockOfTheZone)
{
    prepare(QStringLiteral("insert into tZone (id, name, opentime, audio, reg_level, match_level, "
                           "lockout, multientry) values (2, 'Z', '4', '0', '8', '9', '1', '1')"));
    SendLockSettings(2); // no lock of that id yet: nothing is sent
    // Holds when openTime is absent, through the default, or is still 2. The zone row says 4, so a
    // send would show.
    EXPECT_EQ(lockState()
                  .value(QLatin1String("settings"))
                  .toObject()
                  .value(QLatin1String("openTime"))
                  .toInt(2),
              2);
    addLock(2, 2, QStringLiteral("Door"));
    SendLockSettings(2);
    const QJsonObject settings = lockState().value(QLatin1String("settings")).toObject();
    EXPECT_EQ(settings.value(QLatin1String("openTime")).toInt(), 4);
    EXPECT_EQ(settings.value(QLatin1String("audio")).toInt(), 0);
    EXPECT_EQ(settings.value(QLatin1String("lockout")).toInt(), 1);
    EXPECT_EQ(settings.value(QLatin1String("regLevel")).toInt(), 8);
    EXPECT_EQ(settings.value(QLatin1String("matchLevel")).toInt(), 9);
    EXPECT_EQ(settings.value(QLatin1String("multiEntry")).toInt(), 1);
}

TEST_P(LockRecordEmulatorTest, DownloadedUserIsStoredWithItsTemplates)
{
    // Two templates are sent with flags 0x49 and the default level 0x13; the row then has
    // validtype 4 and seculevel 3, the low four bits of the level.
    putRecordReply(4321, 0x49, templates(2));
    EXPECT_EQ(StoreDownloadedUser(4321), std::optional<QString>(QStringLiteral("SUCCESS")));
    EXPECT_EQ(rows(QStringLiteral("select id, g_id, validtype, seculevel, cardnum from tUser")),
              QStringList{QStringLiteral("4321|0|4|3|40123")});

    SQLLEN fpLength = 0;
    SQLLEN nameLength = 0;
    // 4004 bytes is the count plus five templates, 4 + 5 * 800, the most that a download stores.
    QByteArray fpdata(4004, '\0');
    QByteArray fpname(104, '\0');
    const ColumnDesc columns[] = {{"fpdata", SQL_C_BINARY, fpdata.data(), 4004, &fpLength},
                                  {"fpname", SQL_C_BINARY, fpname.data(), 104, &nameLength}};
    ASSERT_EQ(SelectById("tUser", 4321, columns), SelectResult::Row);
    ASSERT_EQ(fpLength, 1604);
    EXPECT_EQ(fpdata.left(1604), counted(2));
    ASSERT_EQ(nameLength, 104);
    EXPECT_EQ(fpname, QByteArray(7, '\1') + QByteArray(97, '\0'));
    // The size in the first line is that of the fpdata already stored under this ID, so it is 0
    // for a new user and not the 1604 bytes just written.
    EXPECT_EQ(logLines(),
              (QStringList{QStringLiteral("카드있음 ,   지문은 swsize:0"), QStringLiteral("4")}));
}

TEST_P(LockRecordEmulatorTest, ReadsOnlyTheReplyItGot)
{
    // Seven templates' worth behind the record: five are kept.
    putRecordReply(4322, 0x41, templates(7) + QByteArray(100, '\x7F'));
    EXPECT_EQ(StoreDownloadedUser(4322), std::optional<QString>(QStringLiteral("SUCCESS")));
    EXPECT_EQ(rows(QStringLiteral("select validtype from tUser where id = 4322")),
              QStringList{QStringLiteral("1")});
    SQLLEN fpLength = 0;
    QByteArray fpdata(4004, '\0');
    const ColumnDesc columns[] = {{"fpdata", SQL_C_BINARY, fpdata.data(), 4004, &fpLength}};
    ASSERT_EQ(SelectById("tUser", 4322, columns), SelectResult::Row);
    // 4 + 5 * 800 = 4004. The count in front must say five as well, not the seven templates that
    // the reply carried.
    EXPECT_EQ(fpLength, 4004);
    EXPECT_EQ(fpdata, counted(5));

    // A card user (unknown bits ignored) keeps four zero bytes; a reply
    // shorter than a record stores nothing.
    putRecordReply(4323, 0xF8, templates(1));
    // The reply does carry one template, but with these flags it is left out: both columns end up
    // with four bytes and validtype is 0.
    EXPECT_EQ(StoreDownloadedUser(4323), std::optional<QString>(QStringLiteral("SUCCESS")));
    EXPECT_EQ(rows(QStringLiteral("select validtype, length(fpdata), length(fpname) from tUser "
                                  "where id = 4323")),
              QStringList{QStringLiteral("0|4|4")});
    // 132 is one byte short of 133, where the record part ends. The full record lies in the reply
    // area all the same, so the store has to go by ReplyLength and not by the bytes it finds.
    putRecordReply(4324, 0x41, QByteArray(), 132);
    EXPECT_EQ(StoreDownloadedUser(4324), std::nullopt);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from tUser where id = 4324")),
              QStringList{QStringLiteral("0")});
}

TEST_P(LockRecordEmulatorTest, RecordOfAnotherUserIsRefused)
{
    putRecordReply(4331, 0x41, templates(1));
    // The ID in the reply, 4331, is not the one asked for. The count below runs over the whole
    // table, so a row under either ID would fail the test.
    EXPECT_EQ(StoreDownloadedUser(4332), std::optional<QString>(QStringLiteral("FAIL")));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from tUser")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(logLines().last(), QStringLiteral("-1"));
}

// The row holds one digit on both back ends and loads into the user dialog's
// matching level list.
TEST_P(LockRecordEmulatorTest, DownloadedLevelIsOneEditableDigit)
{
    // The low four bits are kept and limited to 9: 0x1A holds 10 and 0x1F holds 15, and both
    // become 9. The high bits have no effect, as 0x05 and 0x19 show.
    const std::pair<std::uint8_t, const char *> cases[] = {
        {0x10, "0"}, {0x19, "9"}, {0x1A, "9"}, {0x1F, "9"}, {0x05, "5"}};
    int id = 4340;
    for (const auto &[level, stored] : cases) {
        // Each round needs an ID of its own, since a user that is already stored is refused.
        ++id;
        putRecordReply(id, 0x41, templates(1), -1, level);
        EXPECT_EQ(StoreDownloadedUser(id), std::optional<QString>(QStringLiteral("SUCCESS")))
            << int(level);
        const QStringList row =
            rows(QStringLiteral("select seculevel from tUser where id = %1").arg(id));
        ASSERT_EQ(row.size(), 1) << int(level);
        EXPECT_EQ(row.first(), QString::fromLatin1(stored)) << int(level);
        EXPECT_TRUE(MatchingLevelIndex(row.first()).has_value()) << int(level);
    }
}

struct ExistingCase {
    // 0 would differ from -1: counted(0) still has its four-byte count, while -1 stands for fpdata
    // without any bytes.
    int stored; // templates already stored, -1 for none
    const char *status;
    const char *logged;
};

TEST_P(LockRecordEmulatorTest, ExistingUserIsNeverOverwritten)
{
    // Each reply brings one template. A stored user with one template or with none gives the
    // same-ID status and logs 0; one with two templates gives FAIL and logs -1.
    const ExistingCase cases[] = {{1, "Same ID exists. Not Downloaded.", "0"},
                                  {-1, "Same ID exists. Not Downloaded.", "0"},
                                  {2, "FAIL", "-1"}};
    int id = 1111;
    for (const ExistingCase &c : cases) {
        ++id;
        addStoredUser(id, c.stored < 0 ? QByteArray() : counted(c.stored));
        putRecordReply(id, 0x41, templates(1));
        EXPECT_EQ(StoreDownloadedUser(id), std::optional<QString>(QString::fromLatin1(c.status)));
        // The log grows from round to round, so only the last two lines belong to this one. The
        // size they name is the stored one: 0 without fpdata, 804 for one template and 1604 for
        // two.
        EXPECT_EQ(logLines().mid(logLines().size() - 2),
                  (QStringList{QStringLiteral("카드있음 ,   지문은 swsize:%1")
                                   .arg(c.stored < 0 ? 0 : 4 + 800 * c.stored),
                               QString::fromLatin1(c.logged)}));
        // Still the 1 that addStoredUser wrote; a download that replaced the row would have left 0
        // here.
        EXPECT_EQ(rows(QStringLiteral("select g_id from tUser where id = %1").arg(id)),
                  QStringList{QStringLiteral("1")});
    }
}

VIGILO_BACKENDS(LockRecordEmulatorTest);

} // namespace
