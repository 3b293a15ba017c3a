// The simulated reader through CUSB: the card each description presents.

#include "support/ScopedEnvironment.h"
#include "vhmlib/CUSB.h"
#include "vhmlib/CardRead.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
// Each row puts a card description in the environment, reads it through CUSB and compares the
// result, serial and reader kind. Both variables are set before the reader is constructed and, as
// locals are destroyed in reverse order, stay set until it is gone. Rows that fail expect an empty
// serial and kind 0.
struct SimulatedCase {
    const char *name;
    const char *description;
    unsigned char result;
    std::uint8_t kind;
    std::vector<std::uint8_t> serial;
};

class SimulatedCardReaderTest : public testing::TestWithParam<SimulatedCase>
{
};

TEST_P(SimulatedCardReaderTest, presentsTheDescribedCard)
{
    const SimulatedCase &c = GetParam();
    const ScopedEnvironment backend("VIGILO_CARD_BACKEND", "simulated");
    const ScopedEnvironment card("VIGILO_SIM_CARD", c.description);
    CUSB reader;
    unsigned char info[4] = {};
    reader.Init(0, info);
    std::array<unsigned char, kCardSerialSize> serial{};
    unsigned short length = 0;
    ASSERT_EQ(reader.ReadSerial(serial.data(), &length, 1), c.result);
    // Must stop the test on a mismatch: the next line uses length as an offset into serial, and a
    // value above kCardSerialSize would run past the array.
    ASSERT_EQ(length, c.serial.size());
    EXPECT_EQ(std::vector<std::uint8_t>(serial.begin(), serial.begin() + length), c.serial);
    EXPECT_EQ(reader.readerKind(), c.kind);
}

// The first field is the kind in hex, the other two are decimal. In 13:123:300 the facility 123
// fills the third byte and 300 is 0x012C, stored high byte first as 01 2C. That leaves one byte
// and two bytes, hence the failing rows at 256 and 65536. A description that can't be parsed gives
// kCardNoBoard, the same result as E0.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, SimulatedCardReaderTest,
    testing::Values(SimulatedCase{"kind13", "13:123:300", kCardRead, 0x13, {0, 0, 123, 0x01, 0x2C}},
                    SimulatedCase{"kind19", "19:7:42", kCardRead, 0x19, {0, 0, 7, 0, 42}},
                    SimulatedCase{"rawBytes", "01:a1b2c3", kCardRead, 0x01, {0xA1, 0xB2, 0xC3}},
                    SimulatedCase{"twelveBytesAreCutToTen",
                                  "07:0102030405060708090A0B0C",
                                  kCardRead,
                                  0x07,
                                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                    SimulatedCase{"noCard", "none", kCardNone, 0, {}},
                    SimulatedCase{"boardCondition", "E0", kCardNoBoard, 0, {}},
                    SimulatedCase{"deviceCondition", "e1", kCardNoDevice, 0, {}},
                    SimulatedCase{"firmwareCondition", "E2", kCardNoFirmware, 0, {}},
                    SimulatedCase{"facilityAbove255", "13:256:1", kCardNoBoard, 0, {}},
                    SimulatedCase{"numberAbove65535", "19:1:65536", kCardNoBoard, 0, {}},
                    SimulatedCase{"oddHexDigits", "01:A1B", kCardNoBoard, 0, {}},
                    SimulatedCase{"garbage", "card please", kCardNoBoard, 0, {}}),
    [](const testing::TestParamInfo<SimulatedCase> &info) { return info.param.name; });
} // namespace
