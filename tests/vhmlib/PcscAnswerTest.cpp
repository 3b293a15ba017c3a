// What a reader's answer to the UID get-data command means.

#include "vhmlib/PcscAnswer.h"

#include <gtest/gtest.h>

namespace
{
// Feeds raw answer bytes to cardReadFromPcscAnswer and compares the result, serial and kind it
// returns, with no reader or card involved. The last two bytes of a full answer are its status
// word and the bytes before them are the UID. One parameterized test runs every row of the table
// at the end.
struct AnswerCase {
    const char *name;
    std::vector<std::uint8_t> answer;
    std::uint8_t result;
    std::vector<std::uint8_t> serial;
};

class PcscAnswerTest : public testing::TestWithParam<AnswerCase>
{
};

TEST_P(PcscAnswerTest, meansWhatTheStatusWordSays)
{
    const AnswerCase &c = GetParam();
    const CardRead read = cardReadFromPcscAnswer(c.answer);
    EXPECT_EQ(read.result, c.result);
    EXPECT_EQ(read.serial, c.serial);
    // Rows carry no kind because it follows from the result: a failed read must leave it 0.
    EXPECT_EQ(read.kind, c.result == kCardRead ? kReaderKindPcscUid : 0);
}

const std::vector<std::uint8_t> kTwelve = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Takes a copy, so kTwelve stays twelve bytes long for the expected serial cut from it.
std::vector<std::uint8_t> withStatus(std::vector<std::uint8_t> data)
{
    data.insert(data.end(), {0x90, 0x00});
    return data;
}

// The status counts before the data: 04 A1 followed by 62 82 is no card, although two bytes came.
// Names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Answers, PcscAnswerTest,
    testing::Values(AnswerCase{"fourByteUid",
                               {0x04, 0xA1, 0xB2, 0xC3, 0x90, 0x00},
                               kCardRead,
                               {0x04, 0xA1, 0xB2, 0xC3}},
                    AnswerCase{"twelveByteUidIsCutToTen",
                               withStatus(kTwelve),
                               kCardRead,
                               {kTwelve.begin(), kTwelve.begin() + 10}},
                    AnswerCase{"functionNotSupported", {0x6A, 0x81}, kCardNoDevice, {}},
                    AnswerCase{"instructionNotSupported", {0x6D, 0x00}, kCardNoDevice, {}},
                    AnswerCase{"classNotSupported", {0x6E, 0x00}, kCardNoDevice, {}},
                    AnswerCase{"successWithoutUid", {0x90, 0x00}, kCardNoFirmware, {}},
                    AnswerCase{"oneByte", {0x90}, kCardNoFirmware, {}},
                    AnswerCase{"noAnswer", {}, kCardNone, {}},
                    AnswerCase{"cardDidNotAnswer", {0x63, 0x00}, kCardNone, {}},
                    AnswerCase{"dataWithAWarning", {0x04, 0xA1, 0x62, 0x82}, kCardNone, {}}),
    [](const testing::TestParamInfo<AnswerCase> &info) { return info.param.name; });
} // namespace
