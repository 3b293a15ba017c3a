// The lock state in its JSON file: kept across restarts, readable and
// editable by a person, refused when it is not a valid state.

#include "LockSimTest.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

using StateTest = LockSimTest;

TEST_F(StateTest, EverythingSurvivesARestart)
{
    // The bytes changed below lie outside what userRecord fills in, so they can come back after
    // the restart only if the JSON file keeps them.
    Bytes odd = req::userRecord(5555, 0x41, 5);
    odd[10] = 0xEE; // a field the PC sends as zero
    odd[110] = 'X'; // card bytes behind the card number's end
    odd[119] = 0x01;
    const Bytes finger = req::fingerTemplate(3);
    send(req::putUser(odd, finger));
    send(req::putUser(req::userRecord(1234, 0x48, 3)));
    send(req::putSettings({1, 0, 1, 4, 5, 0}));
    send(req::putSchedule({}));
    send(req::putSchedule({1, 3, 2, 9, 15, 10, 45}));
    send(req::putHoliday({1, 5, 1, 5, 2}));
    send(req::putGgmSchedule({0, 0, 9, 1, 2, 3, 4}));
    send(req::setClock(2040, 6, 7, 8, 9, 10));
    Bytes image(50, 0x11);
    send(req::firmwareBlock(50, 0, image));
    // Fetched before the state is read, so that whatever this exchange changes is already part of
    // `before`.
    const Bytes audit = send(req::auditTrail());
    const QJsonObject before = lock.state();
    // Every save put its file in place and removed the state it replaced;
    // the file, which holds templates, stays readable by its owner only.
    EXPECT_FALSE(QFile::exists(lock.statePath() + QStringLiteral(".saving")));
    EXPECT_EQ(QFile::permissions(lock.statePath()),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser);

    lock.stop();
    ASSERT_TRUE(lock.start());
    EXPECT_EQ(lock.state(), before);
    const Bytes reply = send(req::getUserRecord(1, 5555));
    // 13 bytes of head, the 120-byte record and one 800-byte template.
    ASSERT_EQ(reply.size(), 933u);
    EXPECT_EQ(Bytes(reply.begin() + 13, reply.begin() + 133), odd);
    EXPECT_EQ(Bytes(reply.begin() + 133, reply.end()), finger);
    EXPECT_EQ(send(req::getUserList()).size(), 17u);
    EXPECT_EQ(send(req::version()), (Bytes{0x01, 0, 1, 1}));
    const Bytes clock = send(req::getClock());
    // The shift binds tighter than the OR: 0xF8 | 0x07 << 8 is 2040. Year and month are compared
    // alone, as they stay the same while the clock runs on from the time set above.
    EXPECT_EQ(clock[1] | clock[2] << 8, 2040);
    EXPECT_EQ(clock[3], 6);
    // The second start's first exchange is a new USB connection.
    const Bytes auditAfter = send(req::auditTrail());
    // The restart may have added events, so just the stretch the old trail covered is compared.
    // The 13-byte head is left out because it holds the event count.
    EXPECT_EQ(Bytes(auditAfter.begin() + 13, auditAfter.begin() + audit.size()),
              Bytes(audit.begin() + 13, audit.end()));
}

TEST_F(StateTest, HandWrittenStateIsServed)
{
    // The program reads its state when it starts, so it has to be down while the file is replaced.
    lock.stop();
    // 1600 hex digits make one template of 800 bytes. arg() replaces both %1 marks, so the user
    // has two equal templates, 1600 bytes of 0x0A in the reply.
    const QString templateHex = QString(QStringLiteral("0a")).repeated(800);
    lock.writeState(QStringLiteral(R"({
  "users": [
    {"id": 2222, "flags": "0xC3", "level": 19, "group": 1, "card": "777",
     "scheduleMarker": 3, "days": [{"slot": 2, "dayCode": 2, "start": "07:05", "end": "18:00"}],
     "otherBytes": {"119": "0x7F"},
     "templates": ["%1", "%1"]}
  ],
  "firmware": {"major": 4, "minor": 2},
  "audit": [{"time": "2024-02-29 13:14:15", "user": 2222, "mode": "0x30", "type": "0x07",
             "result": 0}]
})")
                        .arg(templateHex)
                        .toUtf8());
    ASSERT_TRUE(lock.start());
    const Bytes reply = send(req::getUserRecord(1, 2222));
    ASSERT_EQ(reply.size(), 13u + 120 + 1600);
    EXPECT_EQ(le32(reply, 9), 2u);
    Bytes record(120);
    locklink::putLe32(record.data(), 2222);
    record[4] = 0xC3;
    record[5] = 19;
    record[16] = 3;
    // Slot 2 sits one byte behind slot 1 in each schedule column: day code at 18, start 07:05 at
    // 31 and 44, end hour at 57. The end minute is 0, so byte 70 needs no line.
    record[18] = 2;
    record[31] = 7;
    record[44] = 5;
    record[57] = 18;
    record[82] = 1;
    record[103] = '7';
    record[104] = '7';
    record[105] = '7';
    // The key "119" in otherBytes is the decimal offset in the record.
    record[119] = 0x7F;
    EXPECT_EQ(Bytes(reply.begin() + 13, reply.begin() + 133), record);
    EXPECT_EQ(Bytes(reply.begin() + 133, reply.end()), Bytes(1600, 0x0A));
    // The last two bytes are the major and minor numbers from the file.
    EXPECT_EQ(send(req::version()), (Bytes{0x01, 0, 4, 2}));
    const Bytes audit = send(req::auditTrail());
    // One event is the hand-written one, checked below in first place; the lock itself added the
    // other.
    ASSERT_EQ(le32(audit, 9), 2u);
    // Numbers are low byte first: user 2222 is 0x08AE, so AE 08 00 00, and year 2024 is 0x07E8, so
    // E8 07. Month, day and time follow as single bytes, with mode 0x30 and type 0x07 further on.
    EXPECT_EQ(Bytes(audit.begin() + 13, audit.begin() + 29),
              (Bytes{0xAE, 0x08, 0, 0, 0xE8, 0x07, 2, 29, 13, 14, 15, 0, 0x30, 0x07, 0, 0}));
}

struct BadState {
    const char *name;
    const char *json;
};

// GoogleTest finds this overload by argument type and shows the case name in its messages; without
// it the struct would be printed as raw bytes.
void PrintTo(const BadState &c, std::ostream *out)
{
    *out << c.name;
}

// SetUp of the base fixture has already started the program on a fresh state, so each case must
// stop it before writing its own file.
class BadStateTest : public LockSimTest, public ::testing::WithParamInterface<BadState>
{
};

TEST_P(BadStateTest, IsRefusedAndLeftAsItIs)
{
    lock.stop();
    lock.writeState(GetParam().json);
    // Exit code 2 stands for a refused state, apart from the 1 that a bad option value gives. The
    // byte-for-byte comparison below then shows that refusing did not rewrite the file.
    EXPECT_EQ(lock.run({}), 2);
    QFile file(lock.statePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(GetParam().json));
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores. Several values sit just past a limit: 256 does not fit a byte, and offset 120 is
// the first one behind a 120-byte record.
INSTANTIATE_TEST_SUITE_P(
    Files, BadStateTest,
    ::testing::Values(
        BadState{"NotJson", "{\"users\": ["}, BadState{"NotAnObject", "[]"},
        BadState{"OtherFormat", R"({"format": "something else"})"},
        BadState{"NewerVersion", R"({"version": 2})"},
        BadState{"BadUserId", R"({"users": [{"id": 1161}]})"},
        BadState{"UserTwice", R"({"users": [{"id": 1111}, {"id": 1111}]})"},
        BadState{"ShortTemplate", R"({"users": [{"id": 1111, "templates": ["00"]}]})"},
        BadState{"SixTemplates", R"({"users": [{"id": 1111, "templates": [1,2,3,4,5,6]}]})"},
        BadState{"SettingOutOfRange", R"({"settings": {"audio": 3}})"},
        BadState{"ByteOutOfRange", R"({"users": [{"id": 1111, "flags": 256}]})"},
        BadState{"BadTime", R"({"audit": [{"time": "yesterday"}]})"},
        BadState{"BadWindow", R"({"ggmSchedules": [{"dayCode": 1, "start": "7"}]})"},
        BadState{"GgmDayTwice", R"({"ggmSchedules": [{"dayCode": 1}, {"dayCode": 1}]})"},
        BadState{"RecordOffsetOutside", R"({"users": [{"id": 1111, "otherBytes": {"120": 1}}]})"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StateTest, SeedAuditAppendsToTheStoredTrail)
{
    send(req::setClock(2035, 3, 4, 5, 6, 7));
    lock.stop();
    ASSERT_TRUE(lock.start({"--seed-audit", "40"}));
    const QJsonArray audit = lock.state().value(QLatin1String("audit")).toArray();
    // The 2 are events the lock recorded besides the 40 seeded ones; a total of 40 would mean that
    // the stored trail had been replaced.
    ASSERT_EQ(audit.size(), 2 + 40);
    // Seeded events lead up to the lock's own clock.
    EXPECT_TRUE(
        audit.last().toObject().value(QLatin1String("time")).toString().startsWith("2035-03-04"));
}

TEST_F(StateTest, HelpNamesEveryOption)
{
    EXPECT_EQ(lock.run({"--help"}), 0);
    // run() captures standard output and error in one file, so it does not matter which of them
    // the help text goes to.
    for (const char *option : {"--link", "--state", "--seed-audit", "--never-answer",
                               "--refuse-header", "--reject-status", "--oversize-reply",
                               "--cut-reply", "--refuse-first-pipe-form", "--delay-ms",
                               "--delay-exchanges"})
        EXPECT_TRUE(lock.output().contains(QLatin1String(option))) << option;
}

TEST_F(StateTest, BadOptionValueIsAUsageError)
{
    // 0x100 is 256, one more than a byte can hold. The message has to name the option as well, so
    // that the user can tell which value was wrong.
    EXPECT_EQ(lock.run({"--never-answer", "0x100"}), 1);
    EXPECT_TRUE(lock.output().contains(QLatin1String("--never-answer")));
}
