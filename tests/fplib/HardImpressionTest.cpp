#include "SimulatedLibrary.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{

constexpr double kDegree = std::numbers::pi / 180.0;

// A list of `users` enrolled records, fingers firstFinger.. in order.
std::vector<std::uint8_t> enrolledList(std::uint32_t firstFinger, int users)
{
    std::vector<std::uint8_t> list;
    for (int u = 0; u < users; ++u) {
        const std::vector<std::uint8_t> record =
            SimulatedLibrary::recordOf(firstFinger + static_cast<std::uint32_t>(u), 0);
        list.insert(list.end(), record.begin(), record.end());
    }
    return list;
}

Impression placed(double rotation, double shiftX, double shiftY, Impression::Skin skin)
{
    Impression impression = Impression::random(17);
    impression.rotation = rotation * kDegree;
    impression.shiftX = shiftX;
    impression.shiftY = shiftY;
    impression.stretch = 4.0;
    impression.skin = skin;
    return impression;
}

struct PlacementCase {
    const char *name;
    Impression first;
    Impression second;
    std::vector<int> levels; // identification levels that must find the finger
};

class PlacedFingerTest : public testing::TestWithParam<PlacementCase>
{
  protected:
    SimulatedLibrary m_library;
};

// A new enrolment of an enrolled finger, placed askew, far off the centre
// and partly lifted, is still that finger at the level the enrolment's
// duplicate check uses (6 for the default registration level) and above;
// a partly lifted finger shows too few minutiae for the strictest levels
// over a list.
TEST_P(PlacedFingerTest, IsFoundAmongTheList)
{
    constexpr std::uint32_t kFirst = 300;
    constexpr int kUsers = 24;
    constexpr int kOwner = 17;
    const std::vector<std::uint8_t> list = enrolledList(kFirst, kUsers);
    std::vector<std::uint8_t> probe;
    for (const Impression &impression : {GetParam().first, GetParam().second}) {
        const Template t = SimulatedLibrary::templateOf(kFirst + kOwner, impression);
        probe.insert(probe.end(), t.begin(), t.end());
    }
    for (const int level : GetParam().levels) {
        std::int32_t index = -1;
        EXPECT_EQ(FPMIdentify(probe.data(), level, kUsers, 2, list.data(), &index), kFpmOk)
            << "level " << level;
        EXPECT_EQ(index, kOwner) << "level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, PlacedFingerTest,
    testing::Values(PlacementCase{"turnedAndShifted",
                                  placed(20, 32, -30, Impression::Skin::Normal),
                                  placed(-18, -34, 28, Impression::Skin::Normal),
                                  {6, 7, 9}},
                    PlacementCase{"partial",
                                  placed(15, -30, 20, Impression::Skin::Partial),
                                  placed(-17, -12, -30, Impression::Skin::Partial),
                                  {5, 6}}),
    [](const auto &info) { return std::string(info.param.name); });

struct LookAlike {
    std::uint32_t finger;
    std::uint32_t capture;
    std::uint32_t otherFinger;
    std::uint32_t otherCapture;
};

// Captures of different fingers whose ridges and minutiae happen to lie
// much alike: a matcher that counts pairs under the best alignment called
// them one finger up to level 4.
TEST(LookAlikeFingersTest, AreToldApart)
{
    SimulatedLibrary library;
    for (const LookAlike &pair :
         {LookAlike{5016, 1, 5030, 1}, LookAlike{5016, 1, 5030, 2}, LookAlike{5028, 1, 5035, 0}}) {
        const Template a = SimulatedLibrary::templateOf(pair.finger, pair.capture);
        const Template b = SimulatedLibrary::templateOf(pair.otherFinger, pair.otherCapture);
        for (int level = 2; level <= 9; ++level)
            EXPECT_EQ(FPMMatchForRegister(a.data(), b.data(), level), kFpmNoMatch)
                << pair.finger << " and " << pair.otherFinger << " at level " << level;
    }
}

// Among many enrolled users each new capture pair of an enrolled finger
// names its owner, and a finger nobody enrolled names none.
TEST(IdentifyManyTest, NamesTheRightOwner)
{
    SimulatedLibrary library;
    constexpr std::uint32_t kFirst = 600;
    constexpr int kUsers = 60;
    const std::vector<std::uint8_t> list = enrolledList(kFirst, kUsers);
    for (const int user : {0, 13, 31, 59, kUsers + 1, kUsers + 7}) {
        const std::vector<std::uint8_t> probe =
            SimulatedLibrary::recordOf(kFirst + static_cast<std::uint32_t>(user), 4);
        std::int32_t index = -1;
        const int result = FPMIdentify(probe.data(), 6, kUsers, 2, list.data(), &index);
        EXPECT_EQ(result, user < kUsers ? kFpmOk : kFpmNoMatch) << "user " << user;
        EXPECT_EQ(index, user < kUsers ? user : -1) << "user " << user;
    }
}

} // namespace
