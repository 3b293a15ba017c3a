// The lock's record encodings: digit texts, access types and the user
// record built from a real database.

#include "core/db/DbHelpers.h"
#include "core/db/ParamBuilder.h"
#include "core/lock/DownloadedRecord.h"
#include "core/lock/LockUserRecord.h"
#include "core/lock/ParseDigits.h"
#include "core/lock/ScheduleTimes.h"
#include "support/DatabaseTest.h"
#include "support/StoredTemplate.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{

// The size travels with the text because a string literal's terminator can be part of the input.
// DigitsCase{"7", 2, ...} hands over '7' and the zero byte behind it, DigitsCase{"7", 1, ...} just
// the '7', and both ask for two digits.
struct DigitsCase {
    const char *text;
    std::size_t size; // characters of the text, terminator included when it counts
    int count;
    std::uint32_t radix;
    std::uint32_t value;
};

class ParseDigitsTest : public ::testing::TestWithParam<DigitsCase>
{
};

// The count picks the leading characters, and their last one is the units place: "0930" with count
// 2 is 9 * 1 + 0 * 10 = 9, not 30. A place that holds no digit, or lies past the end, adds 0 but
// keeps its weight. So "7" read as two digits is 70, and "x9" is 9. In radix 16 both letter cases
// count: "fF" is 15 * 16 + 15 = 255.
TEST_P(ParseDigitsTest, ReadsFromTheLastCharacter)
{
    const DigitsCase c = GetParam();
    EXPECT_EQ(ParseDigits(std::string_view(c.text, c.size), c.count, c.radix), c.value);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseDigitsTest,
                         ::testing::Values(DigitsCase{"0930", 4, 2, 10, 9},
                                           DigitsCase{"7", 2, 2, 10, 70}, // terminator counts 0
                                           DigitsCase{"7", 1, 2, 10, 70}, // so does the end
                                           DigitsCase{"", 0, 2, 10, 0},
                                           DigitsCase{"1745", 4, 4, 10, 1745},
                                           DigitsCase{"fF", 2, 2, 16, 255},
                                           DigitsCase{"x9", 2, 2, 10, 9}));

// The text is four pairs of digits: 08, 30, 17, 45. A short text is not rejected. "083" leaves '3'
// in the tens place of the start minute and nothing after it, which gives 30, and the pairs that
// are missing altogether read 0.
TEST(ScheduleTimesTest, ReadsStartAndEnd)
{
    const ScheduleTimes t = parseScheduleTimes("08301745");
    EXPECT_EQ(t.startHour, 8);
    EXPECT_EQ(t.startMinute, 30);
    EXPECT_EQ(t.endHour, 17);
    EXPECT_EQ(t.endMinute, 45);
    const ScheduleTimes shortText = parseScheduleTimes("083");
    EXPECT_EQ(shortText.startMinute, 30);
    EXPECT_EQ(shortText.endHour, 0);
}

// Different flag bytes can mean the same type. 0xC3 is 0x41 with the bits of 0x82 added, and both
// give "1". A byte that matches no known type gives "0", as 0x11 and 0xFF do, so the caller gets a
// text in each of these cases.
TEST(DownloadedAccessTypeTest, MasksTheFlags)
{
    const std::array<std::pair<int, const char *>, 8> cases{{{0x41, "1"},
                                                             {0xC8, "2"},
                                                             {0x49, "4"},
                                                             {0x60, "9"},
                                                             {0x40, "0"},
                                                             {0x11, "0"},
                                                             {0xC3, "1"},
                                                             {0xFF, "0"}}};
    for (const auto &[flags, text] : cases)
        EXPECT_EQ(downloadedAccessType(static_cast<std::uint8_t>(flags)), QString::fromLatin1(text))
            << flags;
}

// Each test stores a user, builds the record into m_out and checks single bytes at fixed offsets.
// The record proper is 120 bytes, and a fingerprint user's template follows it as 800 more, which
// makes 920.
class UserRecordTest : public DatabaseTest
{
  protected:
    // The level "7" and card number "40123" are fixed here because the tests look for them in the
    // record, as 0x17 in byte 5 and as text from byte 103. The assertion ends just this helper
    // when the insert fails, so the test then stops at its own check of the build result.
    void addFingerprintUser(int id, int group, const QString &validtype, const QByteArray &fpdata)
    {
        ParamBuilder params;
        params.integer("id", id)
            .integer("g_id", group)
            .text("validtype", validtype)
            .text("seculevel", QStringLiteral("7"))
            .text("cardnum", QStringLiteral("40123"))
            .bytes("fpdata", fpdata);
        ASSERT_TRUE(InsertRow("tUser", params.descriptors()));
    }

    // The buffer is filled with 0xEE before each build, so a byte that later reads 0 was written
    // by BuildUserRecord and is not left over from the array's own initial zeros. The result is
    // the number of bytes to send, 120 or 920.
    std::int32_t build(int zone, int group, int user)
    {
        m_out.fill(0xEE);
        return BuildUserRecord(zone, group, user, m_out);
    }

    std::array<std::uint8_t, kLockUserWithTemplateSize> m_out{};
};

TEST_P(UserRecordTest, GgmFingerprintUserCarriesItsTemplate)
{
    addFingerprintUser(1111, 1, QStringLiteral("1"), oneStoredTemplate());
    ASSERT_EQ(build(3, 1, 1111), 920);
    // The user number is stored low byte first: 1111 is 0x0457, so byte 0 is 0x57 and byte 1 is
    // 0x04.
    EXPECT_EQ(m_out[0] | m_out[1] << 8, 1111);
    EXPECT_EQ(m_out[4], 0xC3);
    // The level digit is added to 0x10, so level "7" becomes 0x17.
    EXPECT_EQ(m_out[5], 0x17);
    EXPECT_EQ(m_out[82], 1);
    // The string is read up to a zero byte. As the buffer was full of 0xEE, this also proves that
    // the builder ends the card number with a zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(&m_out[103])), "40123");
    EXPECT_EQ(m_out[16], 0); // no user schedule
    // The first four bytes of the stored data are not sent. The 800 bytes after them go to offset
    // 120 and end at 920, the length returned above.
    const QByteArray sent(reinterpret_cast<const char *>(&m_out[120]), 800);
    EXPECT_EQ(sent, oneStoredTemplate().mid(4));
}

TEST_P(UserRecordTest, CardUserIsTheRecordAlone)
{
    // The user has fingerprint data stored as well, but the type "2" decides: no template is sent.
    addFingerprintUser(1111, 1, QStringLiteral("2"), oneStoredTemplate());
    ASSERT_EQ(build(3, 1, 1111), 120);
    EXPECT_EQ(m_out[4], 0xCA);
    // The room behind the 120 bytes is cleared even though it is not part of the returned length,
    // so no earlier template stays in the buffer.
    for (std::size_t i = 120; i < m_out.size(); ++i)
        ASSERT_EQ(m_out[i], 0) << i;
}

// The level is read as one character; SQLite keeps a longer text.
TEST_P(UserRecordTest, LevelIsTheFirstCharacterOfItsText)
{
    // Only '0' to '9' change the byte: "12" is read as '1' and gives 0x11, "93" as '9' and gives
    // 0x19. An empty text or a letter counts as level 0 and gives 0x10.
    const std::pair<const char *, std::uint8_t> cases[] = {{"0", 0x10}, {"9", 0x19},  {"", 0x10},
                                                           {"x", 0x10}, {"12", 0x11}, {"93", 0x19}};
    int id = 1320;
    for (const auto &[text, level] : cases) {
        const QString seculevel = QString::fromLatin1(text);
        if (seculevel.size() > 1 && GetParam() != TestBackend::SQLite)
            continue; // the column takes one character there
        // Every case gets a user of its own, from 1321 on, so rows of earlier cases can stay in
        // the table.
        ++id;
        ParamBuilder params;
        params.integer("id", id).integer("g_id", 4).text("validtype", QStringLiteral("2"));
        params.text("seculevel", seculevel);
        ASSERT_TRUE(InsertRow("tUser", params.descriptors())) << text;
        ASSERT_EQ(build(3, 4, id), 120) << text;
        EXPECT_EQ(m_out[5], level) << text;
    }
}

// The length depends on the access type and not on the data found: a fingerprint user with nothing
// stored still gets the 920 byte form.
TEST_P(UserRecordTest, FingerprintUserWithoutDataSendsZeroTemplate)
{
    addUser(1212, 3, QStringLiteral("1"));
    ASSERT_EQ(build(3, 3, 1212), 920);
    EXPECT_EQ(m_out[4], 0x45);
    EXPECT_EQ(m_out[5], 0x10);
    // From offset 103 on, both the card number and the template have to be zeros, not the 0xEE of
    // the filled buffer.
    for (std::size_t i = 103; i < m_out.size(); ++i)
        ASSERT_EQ(m_out[i], 0) << i;
}

// The day code is also the index into five blocks of bytes: the codes themselves at 16 + d, start
// hours at 29 + d, start minutes at 42 + d, end hours at 55 + d and end minutes at 68 + d. Day 1
// with '08301745' therefore puts 1, 8, 30, 17 and 45 into bytes 17, 30, 43, 56 and 69.
TEST_P(UserRecordTest, UserSchedulesFillOnlyTheirDays)
{
    addUser(1313, 4, QStringLiteral("3"));
    prepare("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) values "
            "(3, 4, 1313, 10, 1, '08301745')");
    prepare("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) values "
            "(3, 4, 1313, 10, 13, '00002359')");
    // Other zones, groups, types and day codes stay out.
    prepare("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) values "
            "(4, 4, 1313, 10, 2, '01020304')");
    // Each of these four rows differs from a matching one in one respect: the zone, the group, the
    // type, or a day code above 13.
    prepare("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) values "
            "(3, 5, 1313, 10, 2, '01020304')");
    prepare("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) values "
            "(3, 4, 1313, 1, 3, '01020304')");
    prepare("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) values "
            "(3, 4, 1313, 10, 14, '01020304')");
    ASSERT_EQ(build(3, 4, 1313), 120);
    EXPECT_EQ(m_out[4], 0x40);
    EXPECT_EQ(m_out[16], 3);
    EXPECT_EQ(m_out[17], 1);
    // Day 13 is the last of each block: 16 + 13 = 29 holds its code, and 42, 68 and 81 hold its
    // start hour 0, end hour 23 and end minute 59.
    EXPECT_EQ(m_out[29], 13);
    EXPECT_EQ(m_out[30], 8);
    EXPECT_EQ(m_out[43], 30);
    EXPECT_EQ(m_out[56], 17);
    EXPECT_EQ(m_out[69], 45);
    EXPECT_EQ(m_out[42], 0);
    EXPECT_EQ(m_out[68], 23);
    EXPECT_EQ(m_out[81], 59);
    // Days 2 to 12 have no matching row, so their places in all five blocks stay 0. Day 3 would
    // show here if the row of type 1 were taken.
    for (std::size_t d = 2; d <= 12; ++d)
        for (std::size_t base : {16, 29, 42, 55, 68})
            ASSERT_EQ(m_out[base + d], 0) << base << "+" << d;
}

// The TEST_P bodies run only through this instantiation, once for each backend, which GetParam()
// then names.
VIGILO_BACKENDS(UserRecordTest);

} // namespace
