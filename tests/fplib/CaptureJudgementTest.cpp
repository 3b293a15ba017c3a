#include "fplib/CaptureJudgement.h"
#include "fplib/FpLib.h"
#include "fplib/ImageFitting.h"
#include "fplib/MatchingBackend.h"
#include "fplib/synth/SyntheticFinger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

constexpr int kWidth = MatchingBackend::kImageWidth;
constexpr int kHeight = MatchingBackend::kImageHeight;
// Grey of a sensor where no skin touches it.
constexpr std::uint8_t kBareSensor = 250;

// Which part of the sensor the finger touches.
enum class Touch { Whole, LeftPart, RightPart, TopPart, TopLeft, BottomRight, CentreSpot };

bool touched(Touch touch, int x, int y, int width, int height)
{
    const double u = (x + 0.5) / width;
    const double v = (y + 0.5) / height;
    switch (touch) {
    case Touch::Whole:
        return true;
    case Touch::LeftPart:
        return u < 0.35;
    case Touch::RightPart:
        return u > 0.65;
    case Touch::TopPart:
        return v < 0.35;
    case Touch::TopLeft:
        return u < 0.45 && v < 0.45;
    case Touch::BottomRight:
        return u > 0.55 && v > 0.55;
    case Touch::CentreSpot:
        return std::hypot(x + 0.5 - width / 2.0, y + 0.5 - height / 2.0) <
               0.25 * std::min(width, height);
    }
    return false;
}

// A sensor's own image of a good finger, bare where the finger does not
// touch it.
std::vector<std::uint8_t> sensorImage(int width, int height, Touch touch)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height));
    SyntheticFinger(52).render(Impression::random(52000), pixels.data(), width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!touched(touch, x, y, width, height))
                pixels[static_cast<std::size_t>(y * width + x)] = kBareSensor;
    return pixels;
}

struct JudgementCase {
    const char *name;
    int width; // of the sensor, at 500 dpi
    int height;
    Touch touch;
    int status;
};

class CaptureJudgementTest : public testing::TestWithParam<JudgementCase>
{
};

// The sensor's image is fitted into the library's image and judged over
// the sensor's own pixels: the padding around a small sensor is no lack
// of print, and a print cut by an edge of the sensor is sent away from it.
TEST_P(CaptureJudgementTest, JudgesOverTheSensorsOwnPixels)
{
    const JudgementCase &c = GetParam();
    const std::vector<std::uint8_t> sensor = sensorImage(c.width, c.height, c.touch);
    std::vector<std::uint8_t> image(kWidth * kHeight);
    const ImageArea area =
        fitImage(sensor.data(), c.width, c.height, 0, image.data(), kWidth, kHeight);
    EXPECT_EQ(judgeCapture(image.data(), kWidth, kHeight, area), c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Sensors, CaptureJudgementTest,
    testing::Values(
        JudgementCase{"fullSize", kWidth, kHeight, Touch::Whole, kFpmOk},
        JudgementCase{"square192", 192, 192, Touch::Whole, kFpmOk},
        JudgementCase{"square160", 160, 160, Touch::Whole, kFpmOk},
        JudgementCase{"swipeStrip", 128, 384, Touch::Whole, kFpmOk},
        JudgementCase{"cutAtLeft", kWidth, kHeight, Touch::LeftPart, kFpmMoveRight},
        JudgementCase{"cutAtRight", kWidth, kHeight, Touch::RightPart, kFpmMoveLeft},
        JudgementCase{"cutAtTop", kWidth, kHeight, Touch::TopPart, kFpmMoveDown},
        JudgementCase{"cutAtTopLeft", kWidth, kHeight, Touch::TopLeft, kFpmMoveRightDown},
        JudgementCase{"cutAtBottomRight", kWidth, kHeight, Touch::BottomRight, kFpmMoveLeftUp},
        JudgementCase{"smallSensorCutAtLeft", 192, 192, Touch::LeftPart, kFpmMoveRight},
        JudgementCase{"centreSpot", kWidth, kHeight, Touch::CentreSpot, kFpmSmallPrint},
        JudgementCase{"smallSensorCentreSpot", 160, 160, Touch::CentreSpot, kFpmSmallPrint}),
    [](const auto &info) { return std::string(info.param.name); });

struct FittingCase {
    const char *name;
    int width;
    int height;
    double ppmm;
    ImageArea area;
};

class ImageFittingTest : public testing::TestWithParam<FittingCase>
{
};

// Where a sensor's pixels land: centred, cropped where the sensor is
// larger, scaled to 500 dpi.
TEST_P(ImageFittingTest, TellsWhereTheSensorsPixelsLie)
{
    const FittingCase &c = GetParam();
    std::vector<std::uint8_t> sensor(static_cast<std::size_t>(c.width * c.height), 0);
    std::vector<std::uint8_t> image(kWidth * kHeight);
    EXPECT_EQ(fitImage(sensor.data(), c.width, c.height, c.ppmm, image.data(), kWidth, kHeight),
              c.area);
    int dark = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x >= c.area.x && x < c.area.x + c.area.width && y >= c.area.y &&
                                y < c.area.y + c.area.height;
            dark += image[static_cast<std::size_t>(y * kWidth + x)] == 0 ? 1 : 0;
            ASSERT_EQ(image[static_cast<std::size_t>(y * kWidth + x)] == 0, inside)
                << x << "," << y;
        }
    EXPECT_EQ(dark, c.area.width * c.area.height);
}

INSTANTIATE_TEST_SUITE_P(
    Sensors, ImageFittingTest,
    testing::Values(FittingCase{"fullSize", kWidth, kHeight, 0, {0, 0, kWidth, kHeight}},
                    FittingCase{"square192", 192, 192, 0, {32, 48, 192, 192}},
                    FittingCase{"swipeStrip", 128, 384, 0, {64, 0, 128, kHeight}},
                    FittingCase{"larger", 400, 400, 0, {0, 0, kWidth, kHeight}},
                    // 250 dpi: every pixel is shown twice over.
                    FittingCase{"halfResolution", 64, 64, 250.0 / 25.4, {64, 80, 128, 128}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
