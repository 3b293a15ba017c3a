#include "fplib/Angles.h"
#include "fplib/MinutiaShape.h"
#include "fplib/MinutiaeCleanup.h"
#include "fplib/PrintMatcher.h"
#include "fplib/RidgeAnalysis.h"
#include "fplib/RidgeSkeleton.h"
#include "fplib/SkeletonMinutiae.h"
#include "fplib/TemplateExtractor.h"
#include "fplib/synth/RealisticFinger.h"
#include "fplib/synth/SyntheticFinger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr double kPi = std::numbers::pi;
constexpr int kWidth = 256;
constexpr int kHeight = 288;
constexpr double kPeriod = 9.0;
// Minutiae this near the frame are cut off by it in some captures.
constexpr int kFrame = 16;

double degrees(double radians)
{
    return radians * 180.0 / kPi;
}

// Level ridges, one more on one side of (x0, y0) than on the other: a
// single minutia there, an ending or a fork by the phase of the ridges.
std::vector<std::uint8_t> phasePoint(int x0, int y0, double phase, bool mirrored)
{
    std::vector<std::uint8_t> image(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double dx = mirrored ? x0 - x : x - x0;
            const double psi = 2.0 * kPi * (y - y0) / kPeriod + std::atan2(y - y0, dx) + phase;
            image[static_cast<std::size_t>(y * kWidth + x)] = static_cast<std::uint8_t>(
                std::lround(128.0 - 100.0 * std::tanh(1.8 * std::cos(psi))));
        }
    return image;
}

struct PointCase {
    const char *name;
    double phase;
    bool mirrored;
};

class SinglePointTest : public testing::TestWithParam<PointCase>
{
};

// The one minutia is found where it is, of the kind and with the direction
// that libfprint's path reads off the ridges around the same point, and
// with the opposite direction when the pattern is mirrored.
TEST_P(SinglePointTest, IsFoundWithItsKindAndDirection)
{
    const int x0 = 128;
    const int y0 = 144;
    const std::vector<std::uint8_t> image =
        phasePoint(x0, y0, GetParam().phase, GetParam().mirrored);
    const Extraction e = extractTemplate(image.data(), kWidth, kHeight, MinutiaeSource::Skeleton);
    ASSERT_EQ(e.templ.minutiae.size(), 1U);
    const TemplateMinutia &m = e.templ.minutiae[0];
    EXPECT_LE(std::hypot(m.x - x0, m.y - y0), 4.0);
    const MinutiaShape reference = minutiaShape(image.data(), kWidth, kHeight, x0, y0, 0.0);
    EXPECT_EQ(m.kind, reference.kind);
    EXPECT_LE(degrees(turnGap(e.templ.directionOf(m), reference.direction)), 20.0);
    const double level = GetParam().mirrored ? 0.0 : kPi;
    EXPECT_LE(degrees(turnGap(e.templ.directionOf(m), level)), 20.0);
}

INSTANTIATE_TEST_SUITE_P(Patterns, SinglePointTest,
                         testing::Values(PointCase{"ridgePhase", 0.0, false},
                                         PointCase{"valleyPhase", kPi, false},
                                         PointCase{"ridgePhaseMirrored", 0.0, true},
                                         PointCase{"valleyPhaseMirrored", kPi, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The minutiae a finger of the present generator is drawn with are found,
// and little else is: within a few pixels of a true one.
TEST(SkeletonExtractionTest, FindsTheMinutiaeAFingerIsDrawnWith)
{
    int truths = 0;
    int found = 0;
    int extracted = 0;
    int placed = 0;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        const SyntheticFinger finger(seed);
        std::vector<std::uint8_t> image(kWidth * kHeight);
        finger.render(Impression{}, image.data(), kWidth, kHeight);
        const Extraction e =
            extractTemplate(image.data(), kWidth, kHeight, MinutiaeSource::Skeleton);
        // The filter that closes breaks along a ridge carries its end a few
        // pixels on.
        auto near = [](double ax, double ay, double bx, double by) {
            return std::hypot(ax - bx, ay - by) <= 7.0;
        };
        // The true ones where the print is whole around them.
        const RidgeAnalysis ridges(image.data(), kWidth, kHeight);
        std::vector<SyntheticFinger::Point> inside;
        for (const SyntheticFinger::Point &p : finger.minutiae()) {
            const double x = p.x + kWidth / 2.0;
            const double y = p.y + kHeight / 2.0;
            if (x >= kFrame && y >= kFrame && x < kWidth - kFrame && y < kHeight - kFrame &&
                ridges.wellInside(static_cast<int>(x), static_cast<int>(y)))
                inside.push_back({x, y});
        }
        for (const SyntheticFinger::Point &p : inside) {
            ++truths;
            for (const TemplateMinutia &m : e.templ.minutiae)
                if (near(p.x, p.y, m.x, m.y)) {
                    ++found;
                    break;
                }
        }
        for (const TemplateMinutia &m : e.templ.minutiae) {
            if (m.x < kFrame || m.y < kFrame || m.x >= kWidth - kFrame || m.y >= kHeight - kFrame)
                continue;
            ++extracted;
            for (const SyntheticFinger::Point &p : inside)
                if (near(p.x, p.y, m.x, m.y)) {
                    ++placed;
                    break;
                }
        }
    }
    ASSERT_GT(truths, 40);
    EXPECT_GE(found, truths * 85 / 100) << found << " of " << truths;
    EXPECT_GE(placed, extracted * 85 / 100) << placed << " of " << extracted;
}

// Hand-drawn ridges three pixels wide, 80 x 40.
class Drawing
{
  public:
    static constexpr int kW = 80;
    static constexpr int kH = 40;

    Drawing &line(int x0, int y0, int x1, int y1)
    {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int s = 0; s <= steps; ++s) {
            const int x = x0 + (x1 - x0) * s / std::max(1, steps);
            const int y = y0 + (y1 - y0) * s / std::max(1, steps);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    m_pixels[static_cast<std::size_t>((y + dy) * kW + x + dx)] = 1;
        }
        return *this;
    }
    const std::vector<std::uint8_t> &pixels() const { return m_pixels; }

  private:
    std::vector<std::uint8_t> m_pixels = std::vector<std::uint8_t>(kW * kH, 0);
};

struct CleanupCase {
    const char *name;
    Drawing drawing;
    int before;             // minutiae on the skeleton
    std::vector<int> after; // the x of each kept one, all endings
};

class CleanupTest : public testing::TestWithParam<CleanupCase>
{
};

TEST_P(CleanupTest, RemovesWhatNoRidgeHas)
{
    const RidgeSkeleton skeleton(GetParam().drawing.pixels(), Drawing::kW, Drawing::kH);
    const std::vector<FoundMinutia> found = skeletonMinutiae(skeleton, 9);
    EXPECT_EQ(static_cast<int>(found.size()), GetParam().before);
    const std::vector<FoundMinutia> kept = removeFalseMinutiae(found, skeleton, kPeriod);
    ASSERT_EQ(kept.size(), GetParam().after.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].kind, 1);
        EXPECT_NEAR(kept[i].x, GetParam().after[i], 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Skeletons, CleanupTest,
    testing::Values(
        CleanupCase{"clean", Drawing().line(15, 20, 65, 20), 2, {15, 65}},
        CleanupCase{"spur", Drawing().line(15, 20, 65, 20).line(40, 20, 44, 16), 4, {15, 65}},
        CleanupCase{
            "brokenRidge", Drawing().line(15, 20, 37, 20).line(44, 20, 65, 20), 4, {15, 65}},
        CleanupCase{"bridge",
                    Drawing().line(15, 16, 65, 16).line(15, 24, 65, 24).line(40, 16, 40, 24),
                    6,
                    {15, 65, 15, 65}},
        CleanupCase{"dot", Drawing().line(15, 20, 65, 20).line(38, 30, 42, 30), 4, {15, 65}}),
    [](const auto &info) { return std::string(info.param.name); });

// The whole extraction from either source: two captures of one finger
// match, captures of different fingers do not; our own still on captures
// of some harshness, libfprint's on careful ones.
struct SourceCase {
    const char *name;
    MinutiaeSource source;
    double harshness;
};

class WholeExtractionTest : public testing::TestWithParam<SourceCase>
{
};

TEST_P(WholeExtractionTest, TemplatesMatchTheirOwnFingerOnly)
{
    constexpr int kFingers = 4;
    std::vector<FingerTemplate> first;
    std::vector<FingerTemplate> second;
    std::vector<std::uint8_t> image(kWidth * kHeight);
    for (std::uint32_t f = 0; f < kFingers; ++f) {
        const RealisticFinger finger(4100 + f);
        for (std::uint32_t c = 0; c < 2; ++c) {
            finger.render(RealisticImpression::random(f * 10 + c, GetParam().harshness),
                          image.data(), kWidth, kHeight);
            const Extraction e = extractTemplate(image.data(), kWidth, kHeight, GetParam().source);
            ASSERT_TRUE(e.usable);
            (c == 0 ? first : second).push_back(e.templ);
        }
    }
    PrintMatcher matcher;
    const int threshold = PrintMatcher::threshold(5);
    for (int a = 0; a < kFingers; ++a)
        for (int b = 0; b < kFingers; ++b) {
            const int score = matcher.score(PreparedPrint(first[static_cast<std::size_t>(a)]),
                                            PreparedPrint(second[static_cast<std::size_t>(b)]));
            if (a == b) {
                EXPECT_GE(score, threshold) << "finger " << a;
            } else {
                EXPECT_LT(score, threshold) << "fingers " << a << " and " << b;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Sources, WholeExtractionTest,
                         testing::Values(SourceCase{"skeleton", MinutiaeSource::Skeleton, 0.5},
                                         SourceCase{"libfprint", MinutiaeSource::Libfprint, 0.2}),
                         [](const auto &info) { return std::string(info.param.name); });
} // namespace
