// Which port the setting TALON4XXFP_DEVICE names.

#include "transport/DeviceChoice.h"

#include <gtest/gtest.h>

using talon::DeviceChoice;
using Kind = talon::DeviceChoice::Kind;

namespace
{

// The name becomes the suffix of the generated test name, so it must be unique in the list and
// hold only letters, digits or underscores.
struct ChoiceCase {
    const char *name;
    const char *value; // null: unset
    DeviceChoice expected;
};

class DeviceChoiceTest : public ::testing::TestWithParam<ChoiceCase>
{
};

// Compares the whole DeviceChoice, so a right kind with wrong ids or a stray path still fails.
TEST_P(DeviceChoiceTest, ParsesTheSetting)
{
    EXPECT_EQ(talon::parseDeviceChoice(GetParam().value), GetParam().expected);
}

const DeviceChoice kAnyUsb{Kind::Usb, std::nullopt, {}};
// A default-constructed DeviceChoice is the expected answer for each rejected value, so changing
// its defaults changes what these rows demand.
const DeviceChoice kNone{};

// Hex digits may be in either case and fewer than four, as "1a2B" and "1" show, while five digits
// or a 0x prefix are rejected. The keyword itself is case-sensitive: "USB" gives kNone.
INSTANTIATE_TEST_SUITE_P(
    Values, DeviceChoiceTest,
    ::testing::Values(
        ChoiceCase{"Unset", nullptr, kAnyUsb}, ChoiceCase{"Empty", "", kAnyUsb},
        ChoiceCase{"Usb", "usb", kAnyUsb},
        ChoiceCase{"UsbIds", "usb:1a2B:00ff", {Kind::Usb, talon::UsbIds{0x1a2b, 0x00ff}, {}}},
        ChoiceCase{"UsbShortIds", "usb:1:2", {Kind::Usb, talon::UsbIds{1, 2}, {}}},
        ChoiceCase{"Unix", "unix:/run/lock.sock", {Kind::LockLink, std::nullopt, "/run/lock.sock"}},
        ChoiceCase{"UnixRelative",
                   "unix:work/lock.sock",
                   {Kind::LockLink, std::nullopt, "work/lock.sock"}},
        ChoiceCase{"UnixWithoutPath", "unix:", kNone},
        ChoiceCase{"UsbIdTooLong", "usb:12345:0001", kNone},
        ChoiceCase{"UsbIdNotHex", "usb:12g4:0001", kNone},
        ChoiceCase{"UsbOneId", "usb:1234", kNone}, ChoiceCase{"UsbThreeIds", "usb:1:2:3", kNone},
        ChoiceCase{"UsbPrefixedHex", "usb:0x12:0001", kNone}, ChoiceCase{"UpperCase", "USB", kNone},
        ChoiceCase{"Other", "serial:/dev/ttyS0", kNone}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
