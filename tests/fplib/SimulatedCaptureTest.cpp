#include "SimulatedLibrary.h"

#include "fplib/MatchingBackend.h"
#include "fplib/SimulatedScanner.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Skin = Impression::Skin;

struct TouchCase {
    const char *name;
    SimulatedScanner::Touch touch;
    int status;
};

class SimulatedCaptureTest : public testing::TestWithParam<TouchCase>
{
  protected:
    SimulatedLibrary m_library;
    std::vector<std::uint8_t> m_image =
        std::vector<std::uint8_t>(MatchingBackend::kImageWidth * MatchingBackend::kImageHeight);
};

// Scripted statuses come back as they are; wet, dry and partial fingers are
// recognised from their images (a finger touching with its right part only
// is told to move left); after the script, captures are good again.
TEST_P(SimulatedCaptureTest, ReportsTheTouch)
{
    m_library.scanner().scriptTouches({GetParam().touch});
    EXPECT_EQ(FPMGetLiveImageEx(m_image.data(), 0, nullptr, 50, 0, 0), GetParam().status);
    EXPECT_EQ(FPMGetLiveImageEx(m_image.data(), 0, nullptr, 50, 0, 0), kFpmOk);
}

INSTANTIATE_TEST_SUITE_P(
    Touches, SimulatedCaptureTest,
    testing::Values(TouchCase{"noFinger", {kFpmNoFinger, Skin::Normal}, kFpmNoFinger},
                    TouchCase{"timeOut", {kFpmTimeOut, Skin::Normal}, kFpmTimeOut},
                    TouchCase{"moveLeft", {4, Skin::Normal}, 4},
                    TouchCase{"wet", {0, Skin::Wet}, kFpmTooWet},
                    TouchCase{"dry", {0, Skin::Dry}, kFpmTooDry},
                    TouchCase{"partial", {0, Skin::Partial}, kFpmMoveLeft}),
    [](const auto &info) { return std::string(info.param.name); });

// The demo's scanner: two captures make one finger, then another finger
// comes, and a good capture has a quality the enrolment accepts.
TEST(SimulatedScannerTest, ShowsANewFingerAfterEachPairOfCaptures)
{
    SimulatedLibrary library;
    std::vector<std::uint8_t> image(MatchingBackend::kImageWidth * MatchingBackend::kImageHeight);
    std::vector<Template> templates(4);
    for (Template &t : templates) {
        ASSERT_EQ(FPMGetLiveImageEx(image.data(), 0, nullptr, 50, 0, 0), kFpmOk);
        std::int32_t quality = -1;
        ASSERT_EQ(FPMGetMinutiaeEx(image.data(), t.data(), &quality), kFpmOk);
        EXPECT_GE(quality & 0xff, 50);
        EXPECT_LE(quality & 0xff, 100);
    }
    EXPECT_EQ(FPMMatchForRegister(templates[0].data(), templates[1].data(), 5), kFpmOk);
    EXPECT_EQ(FPMMatchForRegister(templates[2].data(), templates[3].data(), 5), kFpmOk);
    EXPECT_EQ(FPMMatchForRegister(templates[1].data(), templates[2].data(), 5), kFpmNoMatch);
}

TEST(SimulatedScannerTest, ReportsItsImageSize)
{
    SimulatedLibrary library;
    std::uint8_t info[kFpmDeviceInfoSize];
    ASSERT_EQ(FPMGetDeviceInfo(info), kFpmOk);
    EXPECT_EQ(info[8] | info[9] << 8, MatchingBackend::kImageWidth);
    EXPECT_EQ(info[12] | info[13] << 8, MatchingBackend::kImageHeight);
}

} // namespace
