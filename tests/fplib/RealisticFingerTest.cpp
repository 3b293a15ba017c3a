#include "SimulatedLibrary.h"

#include "fplib/MatchingBackend.h"
#include "fplib/synth/OrientationField.h"
#include "fplib/synth/RealisticFinger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr int kWidth = MatchingBackend::kImageWidth;
constexpr int kHeight = MatchingBackend::kImageHeight;

std::vector<std::uint8_t> render(const RealisticFinger &finger,
                                 const RealisticImpression &impression)
{
    std::vector<std::uint8_t> image(kWidth * kHeight);
    finger.render(impression, image.data(), kWidth, kHeight);
    return image;
}

// The centre of the pixels darker than the background, and their share.
struct Print {
    double x = 0.0;
    double y = 0.0;
    double area = 0.0;
};

Print printOf(const std::vector<std::uint8_t> &image, int width = kWidth, int height = kHeight)
{
    Print p;
    int count = 0;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            if (image[static_cast<std::size_t>(row * width + col)] < 170) {
                p.x += col;
                p.y += row;
                ++count;
            }
    if (count > 0) {
        p.x /= count;
        p.y /= count;
    }
    p.area = static_cast<double>(count) / (width * height);
    return p;
}

// How far the ridge direction turns, in turns of pi, on a small circle.
double poincareIndex(const OrientationField &field, OrientationField::Point at)
{
    constexpr int kSteps = 64;
    double total = 0.0;
    double last = field.at(at.x + 6.0, at.y);
    for (int s = 1; s <= kSteps; ++s) {
        const double angle = 2.0 * std::numbers::pi * s / kSteps;
        const double now = field.at(at.x + 6.0 * std::cos(angle), at.y + 6.0 * std::sin(angle));
        double step = now - last;
        step -= std::numbers::pi * std::round(step / std::numbers::pi);
        total += step;
        last = now;
    }
    return total / (2.0 * std::numbers::pi);
}

struct ClassCase {
    FingerClass fingerClass;
    std::size_t cores;
    std::size_t deltas;
};

class FingerClassTest : public testing::TestWithParam<ClassCase>
{
};

// Each class has its singular points, and the ridge flow really turns
// half a turn forwards round a core and backwards round a delta.
TEST_P(FingerClassTest, HasItsCoresAndDeltas)
{
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        const OrientationField field(GetParam().fingerClass, seed);
        ASSERT_EQ(field.cores().size(), GetParam().cores);
        ASSERT_EQ(field.deltas().size(), GetParam().deltas);
        for (const auto &core : field.cores())
            EXPECT_NEAR(poincareIndex(field, core), 0.5, 0.05);
        for (const auto &delta : field.deltas())
            EXPECT_NEAR(poincareIndex(field, delta), -0.5, 0.05);
        // Away from them the flow does not turn.
        EXPECT_NEAR(poincareIndex(field, {0.0, 150.0}), 0.0, 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, FingerClassTest,
                         testing::Values(ClassCase{FingerClass::Arch, 0, 0},
                                         ClassCase{FingerClass::TentedArch, 1, 1},
                                         ClassCase{FingerClass::LeftLoop, 1, 1},
                                         ClassCase{FingerClass::RightLoop, 1, 1},
                                         ClassCase{FingerClass::Whorl, 2, 2}));

// One seed gives one finger and one capture; another seed another.
TEST(RealisticFingerTest, IsDeterministicFromItsSeeds)
{
    const auto impression = RealisticImpression::random(7, 0.5);
    const auto image = render(RealisticFinger(40), impression);
    EXPECT_EQ(render(RealisticFinger(40), impression), image);
    EXPECT_NE(render(RealisticFinger(41), impression), image);
    EXPECT_NE(render(RealisticFinger(40), RealisticImpression::random(8, 0.5)), image);
}

// Every class turns up among the seeds, in the proportions of real hands
// (loops and whorls common, arches rare but present).
TEST(RealisticFingerTest, SeedsCoverEveryClass)
{
    std::vector<int> counts(kFingerClassCount, 0);
    for (std::uint32_t seed = 0; seed < 400; ++seed)
        ++counts[static_cast<std::size_t>(RealisticFinger::classOf(seed))];
    for (int c = 0; c < kFingerClassCount; ++c) {
        EXPECT_GT(counts[static_cast<std::size_t>(c)], 20) << fingerClassName(FingerClass(c));
        EXPECT_LT(counts[static_cast<std::size_t>(c)], 160) << fingerClassName(FingerClass(c));
    }
}

// Harsh captures reach the whole range of placements and skin states;
// careful ones stay near the centre with whole, normal skin.
TEST(RealisticFingerTest, HarshnessSetsTheRanges)
{
    int partial = 0;
    int wet = 0;
    int dry = 0;
    int smudged = 0;
    double widestShift = 0.0;
    double widestTurn = 0.0;
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        const auto harsh = RealisticImpression::random(seed, 1.0);
        EXPECT_LE(std::fabs(harsh.shiftX), 35.0);
        EXPECT_LE(std::fabs(harsh.rotation), 20.0 * std::numbers::pi / 180.0);
        EXPECT_GE(harsh.distortion, 2.0);
        EXPECT_LE(harsh.distortion, 6.0);
        widestShift = std::max(widestShift, std::fabs(harsh.shiftY));
        widestTurn = std::max(widestTurn, std::fabs(harsh.rotation));
        partial += harsh.cut || harsh.contactHalfWidth < 125.0 ? 1 : 0;
        wet += harsh.skin == RealisticImpression::Skin::Wet ? 1 : 0;
        dry += harsh.skin == RealisticImpression::Skin::Dry ? 1 : 0;
        smudged += harsh.smudges > 0 ? 1 : 0;

        const auto careful = RealisticImpression::random(seed, 0.0);
        EXPECT_LE(std::fabs(careful.shiftX), 10.0);
        EXPECT_FALSE(careful.cut);
        EXPECT_EQ(careful.skin, RealisticImpression::Skin::Normal);
        EXPECT_EQ(careful.smudges, 0);
    }
    EXPECT_GT(widestShift, 30.0);
    EXPECT_GT(widestTurn, 17.0 * std::numbers::pi / 180.0);
    for (const int n : {partial, wet, dry, smudged})
        EXPECT_GT(n, 30);
}

// The print lands where the impression puts it, and a cut contact
// leaves less of it on the sensor.
TEST(RealisticFingerTest, PlacesAndCropsThePrint)
{
    const RealisticFinger finger(12);
    RealisticImpression left;
    left.contactHalfWidth = 70.0; // small enough to stay on the sensor
    left.contactHalfHeight = 90.0;
    left.shiftX = -30.0;
    left.shiftY = 20.0;
    RealisticImpression right = left;
    right.shiftX = 30.0;
    const Print a = printOf(render(finger, left));
    const Print b = printOf(render(finger, right));
    EXPECT_NEAR(b.x - a.x, 60.0, 12.0);
    EXPECT_NEAR(b.y - a.y, 0.0, 6.0);

    RealisticImpression cut = right;
    cut.cut = true;
    cut.cutAngle = 0.0; // the right part lifted off
    cut.cutDistance = 10.0;
    const Print c = printOf(render(finger, cut));
    EXPECT_LT(c.area, 0.75 * b.area);
    EXPECT_LT(c.x, b.x - 15.0);
}

struct SensorCase {
    int width;
    int height;
};

class SensorSizeTest : public testing::TestWithParam<SensorCase>
{
};

// Smaller sensors and a swipe strip get the print centred on their own
// pixels, covering most of them.
TEST_P(SensorSizeTest, CentresThePrintOnTheSensor)
{
    const int width = GetParam().width;
    const int height = GetParam().height;
    std::vector<std::uint8_t> image(static_cast<std::size_t>(width * height));
    RealisticFinger(77).render(RealisticImpression{}, image.data(), width, height);
    const Print p = printOf(image, width, height);
    EXPECT_NEAR(p.x, width / 2.0, 8.0);
    EXPECT_NEAR(p.y, height / 2.0, 8.0);
    EXPECT_GT(p.area, 0.35);
}

INSTANTIATE_TEST_SUITE_P(Sensors, SensorSizeTest,
                         testing::Values(SensorCase{256, 288}, SensorCase{192, 192},
                                         SensorCase{160, 160}, SensorCase{128, 384}));

// The library extracts a usable template from careful captures of every
// class.
TEST(RealisticFingerTest, CarefulCapturesGiveTemplates)
{
    SimulatedLibrary library;
    for (int c = 0; c < kFingerClassCount; ++c) {
        const RealisticFinger finger(300 + static_cast<std::uint32_t>(c), FingerClass(c));
        auto image =
            render(finger, RealisticImpression::random(static_cast<std::uint32_t>(c), 0.0));
        Template templ{};
        std::int32_t quality = 0;
        EXPECT_EQ(FPMGetMinutiaeEx(image.data(), templ.data(), &quality), kFpmOk)
            << fingerClassName(finger.fingerClass());
    }
}
} // namespace
