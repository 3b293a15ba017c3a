// The card number a card's serial data gives, by reader kind.

#include "core/records/CardNumber.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The length is given apart from the serial bytes because the two can disagree, and some cases
// rely on that.
struct NumberCase {
    const char *name;
    std::uint8_t kind;
    std::vector<std::uint8_t> serial;
    unsigned length;
    const char *number;
};

class CardNumberTest : public testing::TestWithParam<NumberCase>
{
};

// Kinds 0x13 and 0x19 read byte 2 as a facility and bytes 3 and 4 as a number, high byte first,
// and print them with three and five digits. 0x7B is 123 and 0x012C is 300, which gives
// "12300300". The other kinds tested print their bytes as upper-case hexadecimal.
TEST_P(CardNumberTest, followsTheReaderKind)
{
    const NumberCase &c = GetParam();
    EXPECT_EQ(CardNumberFromSerial(c.kind, c.serial, c.length), QString::fromLatin1(c.number));
}

const std::vector<std::uint8_t> kExample = {0x00, 0x00, 0x7B, 0x01, 0x2C, 0, 0, 0, 0, 0};
const std::vector<std::uint8_t> kTwelve = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
                                           0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C};

// For the facility kinds the length plays no part, and bytes missing from the buffer count as 0:
// facility 5 alone gives "00500000". For the others the output stops at the length, at ten bytes
// or at the end of the buffer, whichever comes first.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CardNumberTest,
    testing::Values(
        NumberCase{
            "kind19Facility7Number42", 0x19, {0xAA, 0xBB, 7, 0, 42, 0, 0, 0, 0, 0}, 5, "00700042"},
        NumberCase{"kind13Facility123Number300", 0x13, kExample, 5, "12300300"},
        NumberCase{"kind13Largest", 0x13, {0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0}, 5, "25565535"},
        NumberCase{"kind13IgnoresTheLength", 0x13, kExample, 0, "12300300"},
        NumberCase{
            "otherKindThreeBytes", 0x01, {0xA1, 0xB2, 0xC3, 0, 0, 0, 0, 0, 0, 0}, 3, "A1B2C3"},
        NumberCase{"otherKindSameBytesAsTheExample", 0x01, kExample, 5, "00007B012C"},
        NumberCase{"otherKindNoBytes", 0x20, kExample, 0, ""},
        NumberCase{"lengthAbove10IsCut", 0x01, kTwelve, 12, "0102030405060708090A"},
        NumberCase{"lengthBeyondTheBuffer", 0x01, {0xA1, 0xB2}, 10, "A1B2"},
        NumberCase{"facilityBytesMissing", 0x19, {0x00, 0x00, 0x05}, 3, "00500000"}),
    [](const testing::TestParamInfo<NumberCase> &info) { return info.param.name; });
} // namespace
