#include "SimulatedLibrary.h"

#include "fplib/FingerTemplate.h"

#include <gtest/gtest.h>

namespace
{

// The template as the orientation version writes it: the same minutiae,
// their directions without a sense, in units of pi/256.
Template asOrientationVersion(Template t)
{
    t[1] = FingerTemplate::kOrientationVersion;
    for (int i = 0; i < t[2]; ++i) {
        std::uint8_t &direction = t[static_cast<std::size_t>(FingerTemplate::kHeaderSize +
                                                             i * FingerTemplate::kRecordSize + 4)];
        direction = static_cast<std::uint8_t>(direction * 2);
    }
    return t;
}

struct VersionCase {
    const char *name;
    bool firstOld;
    bool secondOld;
};

class TemplateVersionTest : public testing::TestWithParam<VersionCase>
{
  protected:
    static Template capture(std::uint32_t finger, std::uint32_t capture, bool old)
    {
        const Template t = SimulatedLibrary::templateOf(finger, capture);
        return old ? asOrientationVersion(t) : t;
    }

    SimulatedLibrary m_library;
};

// Templates enrolled before directions had a sense still match their
// finger, against old and new templates alike, and still refuse others.
TEST_P(TemplateVersionTest, OldTemplatesStillMatch)
{
    const VersionCase &c = GetParam();
    for (std::uint32_t finger = 1; finger <= 3; ++finger) {
        const Template first = capture(finger, 0, c.firstOld);
        const Template same = capture(finger, 1, c.secondOld);
        const Template other = capture(finger + 10, 1, c.secondOld);
        for (const int level : {3, 5, 9}) {
            EXPECT_EQ(FPMMatchForRegister(first.data(), same.data(), level), kFpmOk)
                << "finger " << finger << " level " << level;
            EXPECT_EQ(FPMMatchForRegister(first.data(), other.data(), level), kFpmNoMatch)
                << "finger " << finger << " level " << level;
        }
    }
}

// A new capture pair finds its owner in a list of old records.
TEST_P(TemplateVersionTest, OldRecordsAreIdentified)
{
    const VersionCase &c = GetParam();
    std::vector<std::uint8_t> list;
    for (std::uint32_t finger = 21; finger <= 25; ++finger)
        for (std::uint32_t k = 0; k < 2; ++k) {
            const Template t = capture(finger, k, c.secondOld);
            list.insert(list.end(), t.begin(), t.end());
        }
    std::vector<std::uint8_t> probe;
    for (std::uint32_t k = 5; k < 7; ++k) {
        const Template t = capture(24, k, c.firstOld);
        probe.insert(probe.end(), t.begin(), t.end());
    }
    std::int32_t index = -1;
    EXPECT_EQ(FPMIdentify(probe.data(), 7, 5, 2, list.data(), &index), kFpmOk);
    EXPECT_EQ(index, 3);
}

INSTANTIATE_TEST_SUITE_P(Versions, TemplateVersionTest,
                         testing::Values(VersionCase{"oldWithOld", true, true},
                                         VersionCase{"oldWithNew", true, false},
                                         VersionCase{"newWithOld", false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The template with two minutiae in three of unknown kind and their sense
// turned round, as an extraction that saw no line end may read it.
Template withSenseLost(Template t)
{
    for (int i = 0; i < t[2]; ++i) {
        if (i % 3 == 0)
            continue;
        const auto at =
            static_cast<std::size_t>(FingerTemplate::kHeaderSize + i * FingerTemplate::kRecordSize);
        t[at + 4] = static_cast<std::uint8_t>(t[at + 4] + 128);
        t[at + 5] = 0;
    }
    return t;
}

// A minutia of unknown kind pairs with its partner whichever way its
// direction points, and the print is still told from other fingers.
TEST(MinutiaSenseTest, UnknownKindPairsEitherWay)
{
    SimulatedLibrary library;
    for (std::uint32_t finger = 31; finger <= 33; ++finger) {
        const Template enrolled = SimulatedLibrary::templateOf(finger, 0);
        const Template probe = withSenseLost(SimulatedLibrary::templateOf(finger, 1));
        const Template other = withSenseLost(SimulatedLibrary::templateOf(finger + 10, 1));
        for (const int level : {5, 9}) {
            EXPECT_EQ(FPMMatchForRegister(enrolled.data(), probe.data(), level), kFpmOk)
                << "finger " << finger << " level " << level;
            EXPECT_EQ(FPMMatchForRegister(enrolled.data(), other.data(), level), kFpmNoMatch)
                << "finger " << finger << " level " << level;
        }
    }
}

TEST(TemplateDecodingTest, ReadsBothVersionsAndRefusesOthers)
{
    SimulatedLibrary library;
    const Template current = SimulatedLibrary::templateOf(4, 0);
    const std::optional<FingerTemplate> decoded = FingerTemplate::decode(current.data());
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->directed());

    const std::optional<FingerTemplate> old =
        FingerTemplate::decode(asOrientationVersion(current).data());
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->directed());
    ASSERT_EQ(old->minutiae.size(), decoded->minutiae.size());
    for (const TemplateMinutia &m : old->minutiae)
        EXPECT_LT(old->directionOf(m), 3.1416f);

    Template future = current;
    future[1] = FingerTemplate::kVersion + 1;
    EXPECT_FALSE(FingerTemplate::decode(future.data()));
    EXPECT_EQ(FPMMatchForRegister(current.data(), future.data(), 5), kFpmBadTemplate);
}

} // namespace
