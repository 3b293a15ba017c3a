// The byte-order fix-up of replies, by reply kind, including replies shorter
// than their fields and record counts that do not fit the reply.

#include "transport/ReplyFixUp.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

using Bytes = std::vector<std::uint8_t>;

namespace
{

// kind, then 1, 2, 3, ... so that every move is visible.
Bytes reply(std::uint8_t kind, std::size_t length)
{
    Bytes bytes(length);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    if (length > 0)
        bytes[0] = kind;
    return bytes;
}

// A kind-7 reply with the count (as the lock sends it) and the records.
Bytes auditReply(std::uint32_t count, std::size_t records, std::size_t extra = 0)
{
    Bytes bytes = reply(7, 13 + 16 * records + extra);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[9 + i] = static_cast<std::uint8_t>(count >> (8 * i));
    return bytes;
}

// Record k as the fix-up leaves it: bytes 0-3 reversed, 4 and 5 swapped.
void expectRecordFixed(const Bytes &in, const Bytes &out, std::size_t k)
{
    const std::size_t r = 13 + 16 * k;
    EXPECT_EQ(Bytes(out.begin() + r, out.begin() + r + 6),
              (Bytes{in[r + 3], in[r + 2], in[r + 1], in[r], in[r + 5], in[r + 4]}))
        << "record " << k;
    EXPECT_TRUE(std::equal(in.begin() + r + 6, in.begin() + r + 16, out.begin() + r + 6));
}

void expectUnchangedFrom(const Bytes &in, const Bytes &out, std::size_t from)
{
    EXPECT_TRUE(std::equal(in.begin() + from, in.end(), out.begin() + from));
}

// Runs the fix-up on a heap copy of exactly the reply's size, so that the
// sanitizers catch any step past its end.
Bytes fixed(const Bytes &in)
{
    auto buffer = std::make_unique<std::uint8_t[]>(in.size());
    std::copy(in.begin(), in.end(), buffer.get());
    talon::fixUpReply({buffer.get(), in.size()});
    return {buffer.get(), buffer.get() + in.size()};
}

struct FieldCase {
    const char *name;
    Bytes in;
    Bytes out;
};

class FieldFixUpTest : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(FieldFixUpTest, TurnsTheFieldsOfItsKind)
{
    EXPECT_EQ(fixed(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FieldFixUpTest,
    ::testing::Values(
        FieldCase{"Kind6", reply(6, 14), {6, 1, 2, 3, 4, 5, 6, 7, 8, 12, 11, 10, 9, 13}},
        FieldCase{"Kind18", reply(18, 10), {18, 4, 3, 2, 1, 8, 7, 6, 5, 9}},
        FieldCase{"Kind19", reply(19, 10), {19, 1, 2, 3, 4, 8, 7, 6, 5, 9}},
        FieldCase{"Kind7NoRecords", auditReply(0, 1), auditReply(0, 1)},
        FieldCase{
            "Kind7CountOnly", auditReply(0x04030201, 0), {7, 1, 2, 3, 4, 5, 6, 7, 8, 4, 3, 2, 1}},
        // Fields that do not lie wholly inside the reply stay as they are.
        FieldCase{"Kind6Short", reply(6, 12), reply(6, 12)},
        FieldCase{"Kind18OnlyFirstField", reply(18, 7), {18, 4, 3, 2, 1, 5, 6}},
        FieldCase{"Kind19Short", reply(19, 8), reply(19, 8)},
        FieldCase{"Kind7Short", reply(7, 11), reply(7, 11)}, FieldCase{"KindOnly", {18}, {18}}),
    [](const auto &info) { return std::string(info.param.name); });

class UnchangedKindTest : public ::testing::TestWithParam<int>
{
};

TEST_P(UnchangedKindTest, OtherKindsStayAsSent)
{
    const Bytes in = reply(static_cast<std::uint8_t>(GetParam()), 64);
    EXPECT_EQ(fixed(in), in);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnchangedKindTest,
                         ::testing::Values(0, 1, 5, 8, 10, 17, 20, 0x2E, 0xD0, 255));

TEST(ReplyFixUpTest, EmptyReplyIsLeftAlone)
{
    talon::fixUpReply({});
}

struct RecordCase {
    const char *name;
    std::uint32_t count; // as the lock sends it
    std::size_t records; // whole records in the reply
    std::size_t extra;   // bytes of a partial record behind them
    std::size_t fixedRecords;
};

class AuditRecordTest : public ::testing::TestWithParam<RecordCase>
{
};

TEST_P(AuditRecordTest, ConvertsCountedRecordsThatFit)
{
    const RecordCase &c = GetParam();
    const Bytes in = auditReply(c.count, c.records, c.extra);

    const Bytes out = fixed(in);

    EXPECT_EQ(Bytes(out.begin() + 9, out.begin() + 13), (Bytes{in[12], in[11], in[10], in[9]}));
    for (std::size_t k = 0; k < c.fixedRecords; ++k)
        expectRecordFixed(in, out, k);
    expectUnchangedFrom(in, out, 13 + 16 * c.fixedRecords);
}

INSTANTIATE_TEST_SUITE_P(Counts, AuditRecordTest,
                         ::testing::Values(RecordCase{"FewerThanSent", 2, 3, 0, 2},
                                           RecordCase{"AllSent", 3, 3, 0, 3},
                                           RecordCase{"CountLargerThanReply", 1000, 2, 0, 2},
                                           RecordCase{"PartialRecordStays", 5, 1, 8, 1},
                                           RecordCase{"NegativeCount", 0xFFFFFFFF, 2, 0, 0},
                                           RecordCase{"HugeCount", 0x7FFFFFFF, 4, 15, 4}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
