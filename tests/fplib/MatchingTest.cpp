/*
 * Checks matching one to one and against a list, using templates of synthetic fingers. A
 * SimulatedLibrary must exist before templateOf or recordOf is called: both are static, but they
 * extract through the library it opens. The list tests expect a zero-based record index, or -1
 * when nothing matches.
 */
#include "SimulatedLibrary.h"

#include <gtest/gtest.h>

namespace
{

// Two captures of one finger match at every registration level
// (FPMMatchForRegister gets registration level + 1); other fingers do not.
class RegistrationLevelTest : public testing::TestWithParam<int>
{
  protected:
    SimulatedLibrary m_library;
};

TEST_P(RegistrationLevelTest, SameFingerMatchesAndOtherFingersDoNot)
{
    const int level = GetParam() + 1;
    for (std::uint32_t finger = 1; finger <= 3; ++finger) {
        const Template first = SimulatedLibrary::templateOf(finger, 0);
        // The second template is a temporary that lives until the whole expression ends, so its
        // data() pointer stays valid during the call.
        EXPECT_EQ(FPMMatchForRegister(first.data(), SimulatedLibrary::templateOf(finger, 1).data(),
                                      level),
                  kFpmOk)
            << "finger " << finger;
        // Adding 10 gives fingers 11 to 13, which never coincide with the 1 to 3 under test.
        EXPECT_EQ(FPMMatchForRegister(first.data(),
                                      SimulatedLibrary::templateOf(finger + 10, 1).data(), level),
                  kFpmNoMatch)
            << "finger " << finger;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, RegistrationLevelTest, testing::Values(0, 4, 8));

struct IdentifyCase {
    const char *name;
    std::uint32_t probeFinger;
    int expectedResult;
    int expectedIndex;
};

class IdentifyTest : public testing::TestWithParam<IdentifyCase>
{
  protected:
    SimulatedLibrary m_library;
};

// Five users' records (fingers 21..25) form the list; a new capture pair of
// finger 23 is the third record, a finger nobody enrolled is none.
TEST_P(IdentifyTest, FindsTheEnrolledFingerAmongTheList)
{
    const IdentifyCase &c = GetParam();
    std::vector<std::uint8_t> list;
    for (std::uint32_t finger = 21; finger <= 25; ++finger) {
        const std::vector<std::uint8_t> record = SimulatedLibrary::recordOf(finger, 0);
        list.insert(list.end(), record.begin(), record.end());
    }
    // The probe uses captures 5 and 6 while the list holds 0 and 1, so no image is compared with
    // itself.
    const std::vector<std::uint8_t> probe = SimulatedLibrary::recordOf(c.probeFinger, 5);
    for (const int level : {6, 7, 9}) {
        // 99 is neither expected index, so a call that left it untouched would fail the check
        // below.
        std::int32_t index = 99;
        EXPECT_EQ(FPMIdentify(probe.data(), level, 5, 2, list.data(), &index), c.expectedResult)
            << "level " << level;
        EXPECT_EQ(index, c.expectedIndex) << "level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Fingers, IdentifyTest,
                         testing::Values(IdentifyCase{"enrolled", 23, kFpmOk, 2},
                                         IdentifyCase{"unknown", 40, kFpmNoMatch, -1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(IdentifyListTest, AnEmptyListMatchesNothing)
{
    SimulatedLibrary library;
    const std::vector<std::uint8_t> probe = SimulatedLibrary::recordOf(3, 0);
    std::int32_t index = 5;
    // With a count of zero the list pointer may be null, and index must still be overwritten with
    // -1.
    EXPECT_EQ(FPMIdentify(probe.data(), 7, 0, 2, nullptr, &index), kFpmNoMatch);
    EXPECT_EQ(index, -1);
}

} // namespace
