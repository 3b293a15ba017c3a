// The audit trail's decoding, texts and date filter, and the search's
// exchange over the fake transport.

#include "core/lock/AuditTrail.h"
#include "LockChannelFixture.h"
#include "core/lock/AuditTexts.h"
#include "core/lock/LockChannel.h"

#include <gtest/gtest.h>

namespace
{

// A record as the transport library delivers it: user ID and year reversed.
std::vector<std::uint8_t> recordBytes(std::uint32_t user, int year, int month, int day, int hour,
                                      int minute, std::uint8_t mode, std::uint8_t type,
                                      std::uint8_t result)
{
    // User and year go most significant byte first, so 2025 (0x07E9) becomes 07 E9. The rest are
    // single bytes, 16 in all. The second is fixed at 37, which the tests expecting ":37" or a
    // second of 37 rely on.
    return {std::uint8_t(user >> 24),
            std::uint8_t(user >> 16),
            std::uint8_t(user >> 8),
            std::uint8_t(user),
            std::uint8_t(year >> 8),
            std::uint8_t(year),
            std::uint8_t(month),
            std::uint8_t(day),
            std::uint8_t(hour),
            std::uint8_t(minute),
            37,
            0,
            mode,
            type,
            result,
            0};
}

// An AuditTrail reply stating `count` and carrying `records` whole records.
std::vector<std::uint8_t> replyBytes(std::int32_t count, int records)
{
    // Apart from the command byte and the count in bytes 9 to 12, the header stays zero; the
    // records follow straight after it.
    std::vector<std::uint8_t> reply(kAuditRecordsOffset);
    reply[0] = 0x07;
    // Going through an unsigned value keeps the shifts plain for negative counts: -1 becomes FF FF
    // FF FF.
    const auto n = static_cast<std::uint32_t>(count);
    reply[9] = std::uint8_t(n >> 24);
    reply[10] = std::uint8_t(n >> 16);
    reply[11] = std::uint8_t(n >> 8);
    reply[12] = std::uint8_t(n);
    for (int k = 0; k < records; ++k) {
        // The upper half of the user ID is non-zero on purpose: 0x00AB0064 must decode to 100. The
        // index k also serves as the minute, so each record can be told apart by user and by time.
        const auto bytes = recordBytes(0x00AB0000u + 100 + k, 2024, 5, 1, 8, k, 0x30, 0x07, 0x01);
        reply.insert(reply.end(), bytes.begin(), bytes.end());
    }
    return reply;
}

// Apart from the fixed second, the fields come from the arguments below, which all differ, so a
// field read from a neighbour's place would show up.
TEST(AuditRecord, DecodesTheReversedFields)
{
    const auto bytes = recordBytes(0x12345678, 2025, 12, 31, 23, 59, 0x49, 0x04, 0x63);
    const AuditRecord r = decodeAuditRecord(bytes.data());
    EXPECT_EQ(r.userId, 0x5678); // the low 16 bits only
    EXPECT_EQ(r.year, 2025);
    EXPECT_EQ(r.month, 12);
    EXPECT_EQ(r.day, 31);
    EXPECT_EQ(r.hour, 23);
    EXPECT_EQ(r.minute, 59);
    EXPECT_EQ(r.second, 37);
    EXPECT_EQ(r.mode, 0x49);
    EXPECT_EQ(r.type, 0x04);
    EXPECT_EQ(r.result, 0x63);
}

// One reply whose stated count may disagree with the bytes that follow; `decoded` is how many
// records must come out.
struct ReplyCase {
    const char *name;
    std::int32_t count;
    int records;
    std::size_t cut; // bytes taken off the end
    std::size_t decoded;
};

class AuditReply : public ::testing::TestWithParam<ReplyCase>
{
};

// The decoder has to stop at the smaller of the stated count and the whole records present. With
// three records and one byte cut, 47 record bytes remain, which hold only two records of 16. The
// user IDs 100, 101 and so on show that the order is kept.
TEST_P(AuditReply, ReadsOnlyWholeRecordsThatAreThere)
{
    const ReplyCase &c = GetParam();
    std::vector<std::uint8_t> reply = replyBytes(c.count, c.records);
    // The cut must not exceed the reply's size, as the unsigned subtraction would wrap to a huge
    // length.
    reply.resize(reply.size() - c.cut);
    const std::vector<AuditRecord> records = decodeAuditReply(reply);
    ASSERT_EQ(records.size(), c.decoded);
    for (std::size_t k = 0; k < records.size(); ++k)
        EXPECT_EQ(records[k].userId, 100 + k);
}

// 0x7FFFFFFF would overflow a 32-bit count times record size, and -1 would turn huge if taken as
// unsigned; neither may lead to a read past the reply. HeaderCut leaves a header one byte short
// and so yields no record, although three are stated.
INSTANTIATE_TEST_SUITE_P(
    Counts, AuditReply,
    ::testing::Values(ReplyCase{"AsStated", 3, 3, 0, 3}, ReplyCase{"FewerStated", 2, 3, 0, 2},
                      ReplyCase{"CountLies", 1000, 3, 0, 3}, ReplyCase{"LastRecordCut", 3, 3, 1, 2},
                      ReplyCase{"LargestCount", 0x7FFFFFFF, 2, 0, 2}, ReplyCase{"Zero", 0, 3, 0, 0},
                      ReplyCase{"Negative", -1, 3, 0, 0}, ReplyCase{"HeaderCut", 3, 0, 1, 0}),
    [](const auto &info) { return std::string(info.param.name); });

struct TextCase {
    std::uint8_t mode;
    std::uint8_t type;
    const char *modeText;
    const char *typeText;
};

class AuditEventText : public ::testing::TestWithParam<TextCase>
{
};

// Both codes go in together because a type's text can depend on the mode: type 0x04 reads "Initial
// Password" under mode 0x49, "Master Number" under 0x23 and "PW" under 0x31.
TEST_P(AuditEventText, FollowsModeThenTypeTable)
{
    const TextCase &c = GetParam();
    const AuditEventTexts texts = auditEventTexts(c.mode, c.type);
    EXPECT_EQ(texts.mode, QString::fromLatin1(c.modeText));
    EXPECT_EQ(texts.type, QString::fromLatin1(c.typeText));
}

// The dependence also runs the other way: mode 0x30 gives "Delete" with type 0x05 here, but
// "Identification" with type 0x07 in the row tests. A type without a text gives an empty string,
// while mode 0x00 gives "Unknown".
INSTANTIATE_TEST_SUITE_P(
    Codes, AuditEventText,
    ::testing::Values(
        TextCase{0x49, 0x04, "Identification", "Initial Password"},
        TextCase{0x23, 0x04, "Identification", "Master Number"},
        TextCase{0x31, 0x04, "First Verify", "PW"}, TextCase{0x47, 0x04, "Menu", "PW"},
        TextCase{0x23, 0x07, "Identification", "FP or PW"},
        TextCase{0x30, 0x05, "Delete", "Total Delete"},
        TextCase{0x77, 0x05, "Delete", "Total Delete"}, TextCase{0x40, 0x99, "Delete", ""},
        TextCase{0x47, 0x00, "Menu", ""}, TextCase{0x10, 0xC3, "Modify GGM", "GGM"},
        TextCase{0x39, 0x10, "MISCHIEF", "Card"}, TextCase{0x80, 0x48, "Registration", "Card"},
        TextCase{0x44, 0xF4, "Menu", "Delete Basic Schedle"},
        TextCase{0x33, 0xF6, "Third Verify", "Manual Passage Unlock"},
        TextCase{0x00, 0x19, "Unknown", "Identification 9"}));

struct RowCase {
    std::uint16_t user;
    std::uint8_t result;
    const char *userText;
    const char *nameText;
    const char *resultText;
};

class AuditRowText : public ::testing::TestWithParam<RowCase>
{
};

// Results 0x00 and 0x63 keep the user and name columns; 0x05 and 0x01 put a dash in both and read
// "NG". The columns are time, user, name, mode, type and result, in that order.
TEST_P(AuditRowText, ShowsUserOnlyForResultsThatNameOne)
{
    const RowCase &c = GetParam();
    AuditRecord record{c.user, 2024, 2, 29, 7, 5, 9, 0x30, 0x07, c.result};
    // User 0 comes with a single space as its name. The row shows a dash for the number but passes
    // the space through unchanged.
    const QString name = c.user == 0 ? QStringLiteral(" ") : QStringLiteral("Ann Lee");
    const QStringList texts = auditRowTexts(record, name);
    EXPECT_EQ(texts, (QStringList{"2024-02-29 07:05:09", c.userText, c.nameText, "Identification",
                                  "FP or PW", c.resultText}));
}

// The user number is padded to at least four digits, so 42 gives "0042", while 54321 keeps all
// five.
INSTANTIATE_TEST_SUITE_P(Results, AuditRowText,
                         ::testing::Values(RowCase{42, 0x00, "0042", "Ann Lee", "OK"},
                                           RowCase{42, 0x63, "0042", "Ann Lee", "No Access"},
                                           RowCase{42, 0x05, "-", "-", "NG"},
                                           RowCase{42, 0x01, "-", "-", "NG"},
                                           RowCase{0, 0x00, "-", " ", "OK"},
                                           RowCase{54321, 0x00, "54321", "Ann Lee", "OK"}));

struct TimeCase {
    AuditRecord record;
    const char *text;
};

class AuditEventTime : public ::testing::TestWithParam<TimeCase>
{
};

// Only the first column is compared, so the empty name does not matter.
TEST_P(AuditEventTime, IsZeroPaddedAndWidensForLargeFields)
{
    EXPECT_EQ(auditRowTexts(GetParam().record, QString()).first(),
              QString::fromLatin1(GetParam().text));
}

// The widths are minimums: year 7 becomes "0007", and month 255 stays three digits. The second
// case is no calendar date, yet its numbers must appear as they are instead of an empty text.
INSTANTIATE_TEST_SUITE_P(
    Fields, AuditEventTime,
    ::testing::Values(TimeCase{{1111, 7, 1, 2, 0, 4, 5, 0x30, 0x07, 0x00}, "0007-01-02 00:04:05"},
                      TimeCase{{1111, 65535, 255, 100, 23, 59, 99, 0x30, 0x07, 0x00},
                               "65535-255-100 23:59:99"}));

struct FilterCase {
    const char *name;
    bool active;
    QDateTime moment;
    bool listed;
};

// The moment is split into record fields, so each case can be written relative to the bounds
// below.
class AuditFilter : public ::testing::TestWithParam<FilterCase>
{
};

// The filter and search tests share these bounds. Both have zero seconds, which matters for the
// comparison by minute.
const QDateTime kFrom(QDate(2024, 5, 1), QTime(8, 0, 0));
const QDateTime kTo(QDate(2024, 5, 1), QTime(17, 30, 0));

TEST_P(AuditFilter, UsesBothBoundsWhenAnyPickerShowsADate)
{
    const FilterCase &c = GetParam();
    const QDate d = c.moment.date();
    const QTime t = c.moment.time();
    // The second is 59 although the bounds end in 00. A record at 17:30:59 must still be listed
    // for an upper bound of 17:30:00, so seconds may not take part in the comparison.
    const AuditRecord record{1, d.year(), d.month(), d.day(), t.hour(), t.minute(), 59, 0, 0, 0};
    EXPECT_EQ(auditRecordListed(record, {kFrom, kTo, c.active}), c.listed);
}

// With the filter inactive neither bound applies, so records three years before and nine days
// after are listed. When active, both bounds are inclusive and one minute outside either is enough
// to be skipped.
INSTANTIATE_TEST_SUITE_P(
    Bounds, AuditFilter,
    ::testing::Values(FilterCase{"NoDateListsEarlier", false, kFrom.addYears(-3), true},
                      FilterCase{"NoDateListsLater", false, kTo.addDays(9), true},
                      FilterCase{"ExactFromListed", true, kFrom, true},
                      FilterCase{"MinuteBeforeFromSkipped", true, kFrom.addSecs(-60), false},
                      FilterCase{"ExactToListed", true, kTo, true},
                      FilterCase{"MinutePastToSkipped", true, kTo.addSecs(60), false}),
    [](const auto &info) { return std::string(info.param.name); });

// 30 February at 25:00 forms no valid moment. It is listed while no filter is active, but even a
// range from 1900 to 9999 leaves it out. The invalid QTime in those bounds makes Qt use midnight.
TEST(AuditFilterInvalid, RecordWithoutValidMomentOnlyWithoutFilter)
{
    const AuditRecord record{1, 2024, 2, 30, 25, 0, 0, 0, 0, 0};
    EXPECT_TRUE(auditRecordListed(record, {kFrom, kTo, false}));
    EXPECT_FALSE(auditRecordListed(record, {QDateTime(QDate(1900, 1, 1), QTime()),
                                            QDateTime(QDate(9999, 1, 1), QTime()), true}));
}

class AuditSearch : public LockChannelFixture
{
};

TEST_F(AuditSearch, SendsTheRequestAndListsWholeRecordsOfALyingCount)
{
    // The header claims 500 records but only two follow.
    FakeTransport::queue(replyOf(replyBytes(500, 2)));
    std::vector<QStringList> rows;
    EXPECT_EQ(SearchAuditTrail({kFrom, kTo, false}, rows), AuditSearchResult::Read);
    ASSERT_EQ(FakeTransport::requests().size(), 1u);
    // The request is 13 bytes: the command, four FF bytes, then eight zeros. The dates of the
    // filter are not sent, as the filtering happens on this side.
    std::vector<std::uint8_t> expected(13);
    expected[0] = 0x07;
    std::fill_n(expected.begin() + 1, 4, 0xFF);
    EXPECT_EQ(FakeTransport::requests()[0], expected);
    ASSERT_EQ(rows.size(), 2u);
    // The second record was built with k = 1, hence minute 01.
    EXPECT_EQ(rows[1].at(0), QStringLiteral("2024-05-01 08:01:37"));
    EXPECT_TRUE(prompter().prompts().isEmpty());
}

// The range is checked before anything is sent, and even though the filter is inactive here.
TEST_F(AuditSearch, FromAfterToIsToldAndNothingIsSent)
{
    std::vector<QStringList> rows;
    EXPECT_EQ(SearchAuditTrail({kTo, kFrom, false}, rows), AuditSearchResult::BadRange);
    EXPECT_TRUE(FakeTransport::requests().empty());
    ASSERT_EQ(prompter().prompts().size(), 1);
    EXPECT_EQ(prompter().prompts().at(0).text, QStringLiteral("Term addressing is not correct."));
}

TEST_F(AuditSearch, NoReplyAsksForTheCable)
{
    // Result 0 with a stored length of 0 and no bytes stands for a failed exchange.
    FakeTransport::queue(FakeAnswer{0, 0, {}});
    std::vector<QStringList> rows;
    EXPECT_EQ(SearchAuditTrail({kFrom, kTo, true}, rows), AuditSearchResult::NoReply);
    EXPECT_TRUE(rows.empty());
    ASSERT_EQ(prompter().prompts().size(), 1);
    EXPECT_EQ(prompter().prompts().at(0).text, kConnectLockText);
    EXPECT_EQ(prompter().prompts().at(0).caption, QStringLiteral("Vigilo"));
    EXPECT_FALSE(prompter().prompts().at(0).ownerless);
}

} // namespace
