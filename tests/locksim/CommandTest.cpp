// The lock commands of the catalogue, each through a full exchange with the
// emulator process.

#include "LockSimTest.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>

namespace
{

// The year is in bytes 1 and 2, least significant first: 2031 arrives as EF 07, and 0xEF | 0x07 <<
// 8 gives 2031 again. UTC is a label here that keeps daylight saving jumps out of secsTo.
QDateTime lockTimeOf(const Bytes &reply)
{
    return QDateTime(QDate(reply[1] | reply[2] << 8, reply[3], reply[4]),
                     QTime(reply[5], reply[6], reply[7]), Qt::UTC);
}

// The host's local date and time relabelled as UTC, not converted, so that they compare directly
// with lockTimeOf, which labels the lock's digits the same way.
QDateTime hostWallTime()
{
    const QDateTime local = QDateTime::currentDateTime();
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

// The caller must have checked the size first: offset + size may not pass the end of bytes.
Bytes slice(const Bytes &bytes, std::size_t offset, std::size_t size)
{
    return Bytes(bytes.begin() + offset, bytes.begin() + offset + size);
}

} // namespace

using CommandTest = LockSimTest;

TEST_F(CommandTest, VersionRepliesMajorAndMinorInBytesTwoAndThree)
{
    EXPECT_EQ(send(req::version()), (Bytes{0x01, 0, 1, 0}));
}

// An empty reply is still a successful exchange, so the outcome is Ok and it is the reported
// length that shows the command was not known.
TEST_F(CommandTest, UnknownCommandGetsAnEmptyReply)
{
    const ExchangeResult result = lock.exchange(Bytes{0x55, 1, 2, 3});
    EXPECT_EQ(result.outcome, Outcome::Ok);
    EXPECT_EQ(result.reportedLength, 0u);
}

TEST_F(CommandTest, ClockRunsOnFromTheSetValue)
{
    EXPECT_EQ(send(req::setClock(2031, 2, 3, 4, 5, 6)), (Bytes{0x03, 1}));
    const Bytes reply = send(req::getClock());
    ASSERT_EQ(reply.size(), 9u);
    EXPECT_EQ(reply[0], 0x0B);
    EXPECT_EQ(reply[8], 0);
    // The lock's clock keeps running between the two exchanges, so the test allows up to five
    // seconds instead of an exact match. The lower bound of 0 catches a clock that fell behind the
    // set value.
    const qint64 ran =
        QDateTime(QDate(2031, 2, 3), QTime(4, 5, 6), Qt::UTC).secsTo(lockTimeOf(reply));
    EXPECT_GE(ran, 0);
    EXPECT_LE(ran, 5);
    // The clock was read after it was set, yet the setting is still the newest event: reading adds
    // none.
    EXPECT_EQ(auditEvents(lock.state()).back(), (AuditEvent{"0x44", "0x11", 0, "0x00"}));
}

// Second 60 is accepted and carried over, so 23:59:60 on 31 December 2030 becomes midnight of 1
// January 2031. Second 61 is refused, as RefusedClockTest shows.
TEST_F(CommandTest, SecondSixtyRollsIntoTheNextMinute)
{
    send(req::setClock(2030, 12, 31, 23, 59, 60));
    const qint64 ran = QDateTime(QDate(2031, 1, 1), QTime(0, 0), Qt::UTC)
                           .secsTo(lockTimeOf(send(req::getClock())));
    EXPECT_GE(ran, 0);
    EXPECT_LE(ran, 5);
}

struct BadClock {
    int year, month, day, hour, minute, second;
};

class RefusedClockTest : public LockSimTest, public ::testing::WithParamInterface<BadClock>
{
};

TEST_P(RefusedClockTest, LeavesTheClockAlone)
{
    const BadClock t = GetParam();
    EXPECT_EQ(send(req::setClock(t.year, t.month, t.day, t.hour, t.minute, t.second)),
              (Bytes{0x03, 0}));
    // A clock never set follows the host's wall time, so staying close to it proves that the
    // refused value was not taken. The difference may have either sign, hence std::abs.
    EXPECT_LE(std::abs(hostWallTime().secsTo(lockTimeOf(send(req::getClock())))), 5);
}

// Each case breaks one field: month 13, 29 February in a year that is no leap year, day 0, hour
// 24, minute 60, second 61 and year 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedClockTest,
    ::testing::Values(BadClock{2030, 13, 1, 0, 0, 0}, BadClock{2030, 2, 29, 0, 0, 0},
                      BadClock{2030, 1, 0, 0, 0, 0}, BadClock{2030, 1, 1, 24, 0, 0},
                      BadClock{2030, 1, 1, 0, 60, 0}, BadClock{2030, 1, 1, 0, 0, 61},
                      BadClock{0, 1, 1, 0, 0, 0}));

TEST_F(CommandTest, PutUserStoresTheRecordAndTemplateForGetUser)
{
    const Bytes ggm = req::userRecord(1111, 0xC3, 1);
    const Bytes card = req::userRecord(2345, 0xC8, 2);
    const Bytes finger = req::fingerTemplate(9);
    // Byte 8 is the verdict, 1 for stored and 0 for refused. Through the transport library the
    // same verdict is read at byte 5.
    const Bytes accepted{0x13, 1, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(send(req::putUser(card)), accepted);
    EXPECT_EQ(send(req::putUser(ggm, finger)), accepted);

    const Bytes list = send(req::getUserList());
    // Nine bytes of header and four for each id: 9 + 2 * 4 = 17. User 1111 is listed ahead of 2345
    // although it was stored second.
    ASSERT_EQ(list.size(), 17u);
    EXPECT_EQ(list[0], 0x12);
    EXPECT_EQ(le32(list, 1), 2u);
    EXPECT_EQ(le32(list, 5), 0u);
    EXPECT_EQ(le32(list, 9), 1111u);
    EXPECT_EQ(le32(list, 13), 2345u);

    const Bytes withTemplate = send(req::getUserRecord(1, 1111));
    // A 13-byte header, the 120-byte record and one 800-byte template. The header holds the
    // ordinal, the id and the number of templates, read here least significant byte first; after
    // the transport library's fix-up the first two are the other way round.
    ASSERT_EQ(withTemplate.size(), 13u + 120 + 800);
    EXPECT_EQ(le32(withTemplate, 1), 1u);
    EXPECT_EQ(le32(withTemplate, 5), 1111u);
    EXPECT_EQ(le32(withTemplate, 9), 1u);
    EXPECT_EQ(slice(withTemplate, 13, 120), ggm);
    EXPECT_EQ(slice(withTemplate, 133, 800), finger);

    const Bytes cardOnly = send(req::getUserRecord(2, 2345));
    ASSERT_EQ(cardOnly.size(), 133u);
    EXPECT_EQ(le32(cardOnly, 1), 2u);
    EXPECT_EQ(slice(cardOnly, 13, 120), card);
}

// The 13-byte header comes back alone with a template count of 0. It still repeats the ordinal and
// the id asked for: 5555 is 0x15B3, sent as B3 15 00 00.
TEST_F(CommandTest, GetUserOfAnUnknownUserHasNoRecord)
{
    const Bytes reply = send(req::getUserRecord(1, 5555));
    EXPECT_EQ(reply, (Bytes{0x12, 1, 0, 0, 0, 0xB3, 0x15, 0, 0, 0, 0, 0, 0}));
}

TEST_F(CommandTest, EmptyLockListsNoUsers)
{
    EXPECT_EQ(send(req::getUserList()), (Bytes{0x12, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(CommandTest, PutUserAgainReplacesRecordAndTemplates)
{
    send(req::putUser(req::userRecord(1111, 0xC3, 1), req::fingerTemplate(1)));
    const Bytes card = req::userRecord(1111, 0xCA, 1);
    send(req::putUser(card));
    const Bytes reply = send(req::getUserRecord(1, 1111));
    // 133 bytes is the header and the record alone, so the template stored with the first PutUser
    // is gone as well, not just the old record.
    ASSERT_EQ(reply.size(), 133u);
    EXPECT_EQ(slice(reply, 13, 120), card);
}

struct Registration {
    std::uint8_t flags;
    const char *type;
};

class RegistrationTest : public LockSimTest, public ::testing::WithParamInterface<Registration>
{
};

TEST_P(RegistrationTest, IsAuditedWithTheUsersRole)
{
    // Bit 0 of the flags decides whether the request carries a template: 0xC3 has it set and 0xCA
    // does not.
    const bool fingerprint = GetParam().flags & 1;
    send(req::putUser(req::userRecord(3412, GetParam().flags, 4),
                      fingerprint ? req::fingerTemplate(0) : Bytes{}));
    EXPECT_EQ(auditEvents(lock.state()).back(),
              (AuditEvent{"0x80", GetParam().type, 3412, "0x00"}));
}

// The audited type is not simply a copy of the flags: 0xCA is audited as 0xC3, 0xC8 as 0xC1 and
// 0x40 as 0x41, while the other five appear unchanged.
INSTANTIATE_TEST_SUITE_P(Roles, RegistrationTest,
                         ::testing::Values(Registration{0xC3, "0xC3"}, Registration{0xCA, "0xC3"},
                                           Registration{0xC1, "0xC1"}, Registration{0xC8, "0xC1"},
                                           Registration{0x45, "0x45"}, Registration{0x41, "0x41"},
                                           Registration{0x48, "0x48"}, Registration{0x40, "0x41"}));

class RefusedUserTest : public LockSimTest, public ::testing::WithParamInterface<Bytes>
{
};

// A refusal has the same nine bytes as an acceptance, even for a request of two bytes, and differs
// in the verdict at byte 8. The empty list afterwards shows that nothing was kept.
TEST_P(RefusedUserTest, IsNotStored)
{
    const Bytes reply = send(GetParam());
    ASSERT_EQ(reply.size(), 9u);
    EXPECT_EQ(reply[8], 0);
    EXPECT_EQ(send(req::getUserList()), (Bytes{0x12, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// The id is in the request twice, at offset 5 of the header and at the start of the record.
// Changing the first to 1112 makes the two disagree.
Bytes mismatchedIds()
{
    Bytes request = req::putUser(req::userRecord(1111, 0x48, 4));
    locklink::putLe32(request.data() + 5, 1112);
    return request;
}

// One byte short of the 933 that a request with one template takes, so the last template is
// incomplete.
Bytes truncatedTemplate()
{
    Bytes request = req::putUser(req::userRecord(1111, 0x41, 4), req::fingerTemplate(0));
    request.pop_back();
    return request;
}

// The first three cases differ from a user that DeleteUserRemovesTheUserAndIsAudited stores in the
// id alone, so it is 1116, 0 and 11111 that are refused. The other three have a malformed request.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedUserTest,
                         ::testing::Values(req::putUser(req::userRecord(1116, 0x48, 4)),
                                           req::putUser(req::userRecord(0, 0x48, 4)),
                                           req::putUser(req::userRecord(11111, 0x48, 4)),
                                           mismatchedIds(), truncatedTemplate(), Bytes{0x13, 1}));

TEST_F(CommandTest, DeleteUserRemovesTheUserAndIsAudited)
{
    send(req::putUser(req::userRecord(1111, 0x48, 4)));
    send(req::putUser(req::userRecord(1112, 0x48, 4)));
    EXPECT_EQ(send(req::deleteUser(1111)), (Bytes{0x0A, 1}));
    // Deleting a user who is no longer there replies 0 but is still audited, with result 0x01 in
    // place of 0x00. Both deletions therefore appear as the last two events.
    EXPECT_EQ(send(req::deleteUser(1111)), (Bytes{0x0A, 0}));
    const Bytes list = send(req::getUserList());
    ASSERT_EQ(list.size(), 13u);
    EXPECT_EQ(le32(list, 9), 1112u);
    const std::vector<AuditEvent> events = auditEvents(lock.state());
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], (AuditEvent{"0x40", "0x06", 1111, "0x00"}));
    EXPECT_EQ(events.back(), (AuditEvent{"0x40", "0x06", 1111, "0x01"}));
}

TEST_F(CommandTest, FirstExchangeIsAuditedAsUsbConnection)
{
    send(req::version());
    send(req::version());
    EXPECT_EQ(auditEvents(lock.state()), (std::vector<AuditEvent>{{"0x44", "0x09", 0, "0x00"}}));
}

TEST_F(CommandTest, AuditTrailSendsEveryRecordAsSixteenBytes)
{
    ASSERT_TRUE(lock.start({"--seed-audit", "20"}));
    // The state is read before the first exchange, because that exchange adds its own connection
    // event. This is why there are 20 records here and 21 in the reply.
    const QJsonArray seeded = lock.state().value(QLatin1String("audit")).toArray();
    ASSERT_EQ(seeded.size(), 20);
    const Bytes reply = send(req::auditTrail());
    // The exchange itself is the first after start: a USB connection event.
    ASSERT_EQ(reply.size(), 13u + 21 * 16);
    EXPECT_EQ(reply[0], 0x07);
    EXPECT_EQ(slice(reply, 1, 8), Bytes(8, 0));
    EXPECT_EQ(le32(reply, 9), 21u);
    for (int k = 0; k < seeded.size(); ++k) {
        const QJsonObject expected = seeded[k].toObject();
        // Each record is the user in four bytes, the year in two with the low byte first, then
        // month, day, hour, minute and second in one byte each. A zero follows, then mode, type
        // and result, which the state file keeps as hexadecimal text, and a closing zero.
        const Bytes record = slice(reply, 13 + 16 * k, 16);
        const QDateTime time = QDateTime::fromString(expected.value("time").toString(),
                                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        SCOPED_TRACE(k);
        EXPECT_EQ(le32(record, 0), expected.value("user").toInteger());
        EXPECT_EQ(record[4] | record[5] << 8, time.date().year());
        EXPECT_EQ(record[6], time.date().month());
        EXPECT_EQ(record[7], time.date().day());
        EXPECT_EQ(record[8], time.time().hour());
        EXPECT_EQ(record[9], time.time().minute());
        EXPECT_EQ(record[10], time.time().second());
        EXPECT_EQ(record[11], 0);
        EXPECT_EQ(record[12], expected.value("mode").toString().toUInt(nullptr, 16));
        EXPECT_EQ(record[13], expected.value("type").toString().toUInt(nullptr, 16));
        EXPECT_EQ(record[14], expected.value("result").toString().toUInt(nullptr, 16));
        EXPECT_EQ(record[15], 0);
    }
    // The record after the 20 seeded ones starts at 13 + 16 * 20 = 333, and its mode, type and
    // result are at its bytes 12 to 14: the USB connection that this exchange caused.
    EXPECT_EQ(slice(reply, 13 + 16 * 20 + 12, 3), (Bytes{0x44, 0x09, 0x00}));
}

TEST_F(CommandTest, FullAuditTrailKeepsTheNewestRecordsInOneReply)
{
    ASSERT_TRUE(lock.start({"--seed-audit", "32767"}));
    const Bytes reply = send(req::auditTrail());
    // The connection event would make 32768 records, but the count stays at 32767 and the new
    // event is last, so an older record has made room. The reply is 13 + 524272 = 524285 bytes
    // long.
    ASSERT_EQ(reply.size(), 13u + 16 * 32767);
    EXPECT_EQ(le32(reply, 9), 32767u);
    EXPECT_EQ(slice(reply, reply.size() - 4, 3), (Bytes{0x44, 0x09, 0x00}));
}

TEST_F(CommandTest, PutSettingsStoresValidCodesOnly)
{
    EXPECT_EQ(send(req::putSettings({4, 2, 1, 8, 9, 1})), (Bytes{0x2E, 1}));
    // A first code of 5 is refused while 4 is accepted, and the refused request changes nothing:
    // the zeros it carries for the other settings do not replace the values stored before.
    EXPECT_EQ(send(req::putSettings({5, 0, 0, 0, 0, 0})), (Bytes{0x2E, 0}));
    const QJsonObject settings = lock.state().value("settings").toObject();
    EXPECT_EQ(settings.value("openTime").toInt(), 4);
    EXPECT_EQ(settings.value("audio").toInt(), 2);
    EXPECT_EQ(settings.value("lockout").toInt(), 1);
    EXPECT_EQ(settings.value("regLevel").toInt(), 8);
    EXPECT_EQ(settings.value("matchLevel").toInt(), 9);
    EXPECT_EQ(settings.value("multiEntry").toInt(), 1);
}

TEST_F(CommandTest, FirstAllZeroScheduleClearsTheZoneSchedules)
{
    // The upload is done twice because a single round could not show the clearing: without it the
    // second round would leave four schedules instead of two.
    for (int upload = 0; upload < 2; ++upload) {
        EXPECT_EQ(send(req::putSchedule({})), (Bytes{0x2F, 1}));
        send(req::putSchedule({1, 1, 8, 8, 0, 17, 30}));
        send(req::putSchedule({2, 4, 13, 0, 0, 23, 59}));
    }
    const QJsonArray schedules = lock.state().value("zoneSchedules").toArray();
    ASSERT_EQ(schedules.size(), 2);
    const QJsonObject first = schedules[0].toObject();
    EXPECT_EQ(first.value("sequence").toInt(), 1);
    EXPECT_EQ(first.value("type").toInt(), 1);
    EXPECT_EQ(first.value("dayCode").toInt(), 8);
    EXPECT_EQ(first.value("start").toString(), "08:00");
    EXPECT_EQ(first.value("end").toString(), "17:30");
    EXPECT_EQ(schedules[1].toObject().value("type").toInt(), 4);
    EXPECT_EQ(auditEvents(lock.state()).back(), (AuditEvent{"0x40", "0xF1", 0, "0x00"}));
}

TEST_F(CommandTest, HolidaySequenceOneStartsTheListAfresh)
{
    // There is no separate clearing request here; sequence 1 itself drops the earlier list. The
    // second round therefore ends with two holidays again, not four.
    for (int upload = 0; upload < 2; ++upload) {
        EXPECT_EQ(send(req::putHoliday({1, 12, 24, 12, 26})), (Bytes{0x30, 1}));
        send(req::putHoliday({2, 1, 1, 1, 2}));
    }
    const QJsonArray holidays = lock.state().value("holidays").toArray();
    ASSERT_EQ(holidays.size(), 2);
    EXPECT_EQ(holidays[0].toObject().value("start").toString(), "12-24");
    EXPECT_EQ(holidays[0].toObject().value("end").toString(), "12-26");
    EXPECT_EQ(holidays[1].toObject().value("sequence").toInt(), 2);
}

TEST_F(CommandTest, GgmScheduleKeepsOneWindowPerDayCode)
{
    send(req::putGgmSchedule({0, 0, 8, 7, 0, 19, 0}));
    // The same day code 8 again, so this window replaces 07:00 to 19:00 rather than adding a
    // second entry. Day code 13 gets its own entry, and 14 is refused.
    send(req::putGgmSchedule({0, 0, 8, 6, 30, 20, 15}));
    send(req::putGgmSchedule({0, 0, 13, 0, 0, 23, 59}));
    EXPECT_EQ(send(req::putGgmSchedule({0, 0, 14, 0, 0, 23, 59})), (Bytes{0x31, 0}));
    const QJsonArray schedules = lock.state().value("ggmSchedules").toArray();
    ASSERT_EQ(schedules.size(), 2);
    EXPECT_EQ(schedules[0].toObject().value("dayCode").toInt(), 8);
    EXPECT_EQ(schedules[0].toObject().value("start").toString(), "06:30");
    EXPECT_EQ(schedules[0].toObject().value("end").toString(), "20:15");
    EXPECT_EQ(schedules[1].toObject().value("dayCode").toInt(), 13);
}

namespace
{

// A repeatable pattern with head written over its start, so size must be at least the length of
// head. Without a head the bytes begin 7, 38, 69 and carry no version tag.
Bytes image(std::size_t size, const QByteArray &head = {})
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
    std::copy(head.begin(), head.end(), bytes.begin());
    return bytes;
}

} // namespace

class FirmwareTest : public LockSimTest
{
  protected:
    // Sends the image in blocks of at most 61440 bytes, as the PC does, and
    // gives the continue flags of the replies.
    Bytes download(const Bytes &file)
    {
        Bytes flags;
        for (std::size_t offset = 0; offset < file.size(); offset += 61440) {
            const Bytes block(file.begin() + offset,
                              file.begin() + std::min(file.size(), offset + 61440));
            const Bytes reply = send(req::firmwareBlock(static_cast<std::uint32_t>(file.size()),
                                                        static_cast<std::uint32_t>(offset), block));
            EXPECT_EQ(reply.size(), 14u);
            // A reply of the wrong size adds 0xEE, which is neither of the flags 0 and 1 expected
            // here, so the caller's comparison fails too and reply[13] is not read past the end.
            flags.push_back(reply.size() == 14 ? reply[13] : 0xEE);
        }
        return flags;
    }
};

TEST_F(FirmwareTest, CompletedImageRaisesTheMinorVersion)
{
    // One byte more than a full block, so the second block carries a single byte. The version
    // rises from 1.0 to 1.1 once that byte has arrived.
    const Bytes file = image(61441);
    EXPECT_EQ(download(file), (Bytes{0, 0}));
    EXPECT_EQ(send(req::version()), (Bytes{0x01, 0, 1, 1}));
    const QJsonObject firmware = lock.state().value("firmware").toObject();
    EXPECT_EQ(firmware.value("imageSize").toInt(), 61441);
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(file.data(), static_cast<qsizetype>(file.size())),
                                 QCryptographicHash::Sha256);
    EXPECT_EQ(firmware.value("imageSha256").toString(), QString::fromLatin1(digest.toHex()));
}

TEST_F(FirmwareTest, TaggedImageSetsItsOwnVersion)
{
    // The length 8 covers the six letters of the tag and the two version bytes after them: 0x03
    // and 0x0C give version 3.12, in place of the raised minor number.
    EXPECT_EQ(download(image(100, QByteArray("VGLOFW\x03\x0C", 8))), (Bytes{0}));
    EXPECT_EQ(send(req::version()), (Bytes{0x01, 0, 3, 12}));
}

TEST_F(FirmwareTest, BlockOutOfTurnStopsTheTransfer)
{
    const Bytes block(100, 0xAB);
    // The image's second half comes without its first, so the flag is 1 while the 13 header bytes
    // are still echoed.
    const Bytes reply = send(req::firmwareBlock(200, 100, block));
    ASSERT_EQ(reply.size(), 14u);
    EXPECT_EQ(slice(reply, 0, 13), slice(req::firmwareBlock(200, 100, block), 0, 13));
    EXPECT_EQ(reply[13], 1);
    Bytes shortBlock = req::firmwareBlock(200, 0, block);
    // The header announces 100 bytes and 99 follow. The offset is right this time, so it is the
    // length that is refused.
    shortBlock.pop_back();
    EXPECT_EQ(send(shortBlock)[13], 1);
    EXPECT_EQ(send(req::version()), (Bytes{0x01, 0, 1, 0}));
}
