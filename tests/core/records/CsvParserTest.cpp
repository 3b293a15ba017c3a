// Reading comma-separated text: quoting as the reports write it, line ends
// of both kinds, and the faults that stop the reading.

#include "core/records/CsvParser.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace
{

// A record's line is the line of the text on which it starts, counted from 1.
struct ParseCase {
    const char *name;
    QString text;
    std::vector<CsvRecord> records;
};

// GoogleTest finds this overload through the namespace of ParseCase and prints the case's name in
// place of the object's raw bytes.
void PrintTo(const ParseCase &c, std::ostream *out)
{
    *out << c.name;
}

class CsvParsing : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(CsvParsing, GivesTheRecordsWithTheirLines)
{
    const CsvParse parsed = ParseCsv(GetParam().text);
    EXPECT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
    // Fatal, because the loop below indexes both lists with the same i.
    ASSERT_EQ(parsed.records.size(), GetParam().records.size());
    for (std::size_t i = 0; i < parsed.records.size(); ++i) {
        EXPECT_EQ(parsed.records[i].line, GetParam().records[i].line) << i;
        EXPECT_EQ(parsed.records[i].fields, GetParam().records[i].fields) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvParsing,
    ::testing::Values(
        ParseCase{"CrLf",
                  QStringLiteral("a,b\r\n1,2\r\n"),
                  {{1, {QStringLiteral("a"), QStringLiteral("b")}},
                   {2, {QStringLiteral("1"), QStringLiteral("2")}}}},
        ParseCase{"LfAndNoLastEnd",
                  QStringLiteral("a,b\n1,2"),
                  {{1, {QStringLiteral("a"), QStringLiteral("b")}},
                   {2, {QStringLiteral("1"), QStringLiteral("2")}}}},
        ParseCase{"EmptyFields",
                  QStringLiteral(",x,\r\n"),
                  {{1, {QString(), QStringLiteral("x"), QString()}}}},
        ParseCase{"QuotedCommaQuoteAndBreak",
                  QStringLiteral("\"Berg, Mia\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\nnext\r\n"),
                  {{1,
                    {QStringLiteral("Berg, Mia"), QStringLiteral("say \"hi\""),
                     QStringLiteral("two\r\nlines")}},
                   {3, {QStringLiteral("next")}}}},
        ParseCase{"EmptyQuotedAndEmptyLines",
                  QStringLiteral("\r\n\"\",a\r\n\r\nb\r\n"),
                  {{2, {QString(), QStringLiteral("a")}}, {4, {QStringLiteral("b")}}}},
        ParseCase{"NonAscii",
                  QStringLiteral("Ünal Öz,Zoë\r\n"),
                  {{1, {QStringLiteral("Ünal Öz"), QStringLiteral("Zoë")}}}}),
    [](const ::testing::TestParamInfo<ParseCase> &info) { return std::string(info.param.name); });

struct FaultCase {
    QString text;
    QString error;
    int line;
};

// A quote may only open a field, and after the closing quote only a comma or a line end may
// follow. Both faults are reported on the line where they occur. A field that is never closed is
// reported on the line of its opening quote, here 3, although the text runs on after it.
TEST(CsvParsingFaults, StopAtTheLineOfTheFault)
{
    const FaultCase cases[] = {
        {QStringLiteral("a,b\r\n1,x\"y\r\n"), QStringLiteral("quote inside an unquoted field"), 2},
        {QStringLiteral("a\r\n\"ab\"c,d\r\n"), QStringLiteral("text after a closing quote"), 2},
        {QStringLiteral("a\r\nb\r\n\"open\r\nstill\r\n"), QStringLiteral("quoted field not closed"),
         3},
    };
    // The text is added to each check, since a plain loop gives no case name in the output.
    for (const FaultCase &c : cases) {
        const CsvParse parsed = ParseCsv(c.text);
        EXPECT_EQ(parsed.error, c.error) << c.text.toStdString();
        EXPECT_EQ(parsed.errorLine, c.line) << c.text.toStdString();
    }
}

} // namespace
