#include "SimulatedLibrary.h"
#include "VirtualImageFeed.h"

#include "fplib/FpmBackend.h"
#include "fplib/FpmBackendChoice.h"
#include "fplib/MatchingBackend.h"
#include "fplib/synth/RealisticFinger.h"
#include "fplib/synth/SyntheticFinger.h"
#include "support/ScopedEnvironment.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

constexpr int kWidth = MatchingBackend::kImageWidth;
constexpr int kHeight = MatchingBackend::kImageHeight;

enum class Feed {
    Finger, // a synthetic print from a sensor of the given size
    Retry,
    Removed,
    Nothing
};

struct FeedCase {
    const char *name;
    Feed feed;
    int status;
    int width = kWidth; // of the sensor, for a finger
    int height = kHeight;
};

// The libfprint backend end to end through libfprint's virtual image
// device: the image goes into the socket, comes back from the capture,
// and gives a template; the device's failures map to the statuses.
class VirtualScannerTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_socketPath = m_folder.filePath(QStringLiteral("scanner.sock")).toStdString();
        m_socketEnv.emplace("FP_VIRTUAL_IMAGE", m_socketPath.c_str());
        FPMInstallBackend(makeConfiguredFpmBackend());
        ASSERT_EQ(FPMInitLibrary(0), kFpmOk);
        std::uint8_t info[kFpmDeviceInfoSize];
        ASSERT_EQ(FPMGetDeviceInfo(info), kFpmOk);
        ASSERT_EQ(FPMOpenDevice(0), kFpmOk);
        ASSERT_TRUE(m_feed.connectTo(m_socketPath));
    }
    void TearDown() override
    {
        FPMCloseDevice();
        FPMExitLibrary();
    }

    static std::vector<std::uint8_t> fingerImage(int width, int height, std::uint32_t capture = 0)
    {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height));
        SyntheticFinger(31).render(Impression::random(31000 + capture), pixels.data(), width,
                                   height);
        return pixels;
    }

    // Sends one careful capture of a realistic finger from a width x height
    // sensor through the device and extracts it as the enrolment does.
    Template capturedTemplate(std::uint32_t finger, std::uint32_t capture, int width, int height)
    {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height));
        RealisticFinger(finger).render(RealisticImpression::random(finger * 100u + capture, 0.2),
                                       pixels.data(), width, height);
        Template templ{};
        std::vector<std::uint8_t> image(kWidth * kHeight, 0);
        std::int32_t quality = -1;
        EXPECT_TRUE(m_feed.sendImage(pixels, width, height));
        EXPECT_EQ(FPMGetLiveImageEx(image.data(), 0, nullptr, 50, 0, 0), kFpmOk)
            << "finger " << finger << " capture " << capture;
        EXPECT_EQ(FPMGetMinutiaeEx(image.data(), templ.data(), &quality), kFpmOk);
        return templ;
    }
    // Two captures of one finger, as the enrolment stores them.
    std::vector<std::uint8_t> capturedRecord(std::uint32_t finger, std::uint32_t firstCapture,
                                             int width, int height)
    {
        std::vector<std::uint8_t> record;
        for (std::uint32_t c = firstCapture; c < firstCapture + 2; ++c) {
            const Template t = capturedTemplate(finger, c, width, height);
            record.insert(record.end(), t.begin(), t.end());
        }
        return record;
    }

    QTemporaryDir m_folder;
    std::string m_socketPath;
    ScopedEnvironment m_backendEnv{"VIGILO_FPLIB_BACKEND", "libfprint"};
    std::optional<ScopedEnvironment> m_socketEnv;
    VirtualImageFeed m_feed;
};

class VirtualFeedTest : public VirtualScannerTest, public testing::WithParamInterface<FeedCase>
{
};

TEST_P(VirtualFeedTest, CapturesOrReportsTheStatus)
{
    const FeedCase &c = GetParam();
    switch (c.feed) {
    case Feed::Finger:
        ASSERT_TRUE(m_feed.sendImage(fingerImage(c.width, c.height), c.width, c.height));
        break;
    case Feed::Retry:
        ASSERT_TRUE(m_feed.sendStatus(VirtualImageFeed::kRetry, 0));
        break;
    case Feed::Removed:
        ASSERT_TRUE(m_feed.sendStatus(VirtualImageFeed::kError, VirtualImageFeed::kErrorRemoved));
        break;
    case Feed::Nothing:
        break;
    }
    std::vector<std::uint8_t> image(kWidth * kHeight, 0);
    // A tenth of a second is plenty for a message already in the socket.
    const int timeout = c.feed == Feed::Nothing ? 2 : 50;
    EXPECT_EQ(FPMGetLiveImageEx(image.data(), 0, nullptr, timeout, 0, 0), c.status);
    if (c.status == kFpmDeviceGone) {
        EXPECT_EQ(FPMOpenDevice(0), kFpmOk); // the enrolment opens it again
    }
    if (c.feed != Feed::Finger)
        return;

    if (c.width == kWidth && c.height == kHeight) {
        EXPECT_EQ(image, fingerImage(kWidth, kHeight));
    }
    Template templ{};
    std::int32_t quality = -1;
    // The quality is written with or without a template: a strip holds few
    // minutiae of our synthetic fingers.
    FPMGetMinutiaeEx(image.data(), templ.data(), &quality);
    // Judged over the sensor's own pixels, not the padding around them.
    EXPECT_GE(quality, 50);
    EXPECT_LE(quality, 100);
    if (c.width == kWidth && c.height == kHeight) {
        // Another capture of the same finger, extracted the same way, matches.
        EXPECT_EQ(FPMMatchForRegister(templ.data(), SimulatedLibrary::templateOf(31, 1).data(), 5),
                  kFpmOk);
    }
}

INSTANTIATE_TEST_SUITE_P(Feeds, VirtualFeedTest,
                         testing::Values(FeedCase{"finger", Feed::Finger, kFpmOk},
                                         FeedCase{"square192", Feed::Finger, kFpmOk, 192, 192},
                                         FeedCase{"square160", Feed::Finger, kFpmOk, 160, 160},
                                         FeedCase{"swipeStrip", Feed::Finger, kFpmOk, 128, 384},
                                         FeedCase{"retry", Feed::Retry, kFpmNoFinger},
                                         FeedCase{"removed", Feed::Removed, kFpmDeviceGone},
                                         FeedCase{"timeOut", Feed::Nothing, kFpmTimeOut}),
                         [](const auto &info) { return std::string(info.param.name); });

struct SensorSize {
    int width;
    int height;
};

class SmallSensorTest : public VirtualScannerTest, public testing::WithParamInterface<SensorSize>
{
};

// A sensor smaller than the image enrols: the two captures of each finger
// agree at the enrolment's level, and a later enrolment of one finger is
// found in a fingerprint list of such records while another finger is not.
TEST_P(SmallSensorTest, EnrolsAndIsIdentified)
{
    constexpr int kRegisterLevel = 5; // "Reg. Level" 4, as the enrolment matches it
    constexpr int kIdentifyLevel = 7; // as the enrolment's duplicate check asks
    constexpr std::uint32_t kEnrolled = 3;
    const auto [width, height] = GetParam();

    std::vector<std::uint8_t> list;
    for (std::uint32_t finger = 1; finger <= 4; ++finger) {
        const std::vector<std::uint8_t> record = capturedRecord(finger, 0, width, height);
        EXPECT_EQ(
            FPMMatchForRegister(record.data(), record.data() + kFpmTemplateSize, kRegisterLevel),
            kFpmOk)
            << "finger " << finger;
        list.insert(list.end(), record.begin(), record.end());
    }
    const int count = static_cast<int>(list.size() / (2 * kFpmTemplateSize));

    std::int32_t index = -1;
    const std::vector<std::uint8_t> again = capturedRecord(kEnrolled, 2, width, height);
    const int found = FPMIdentify(again.data(), kIdentifyLevel, count, 2, list.data(), &index);
    EXPECT_TRUE(found == kFpmOk || found == kFpmNoMatch);
    EXPECT_EQ(index, static_cast<std::int32_t>(kEnrolled - 1));

    index = -1;
    const std::vector<std::uint8_t> stranger = capturedRecord(9, 0, width, height);
    const int other = FPMIdentify(stranger.data(), kIdentifyLevel, count, 2, list.data(), &index);
    EXPECT_FALSE((other == kFpmOk || other == kFpmNoMatch) && index >= 0) << "index " << index;
}

INSTANTIATE_TEST_SUITE_P(Sensors, SmallSensorTest,
                         testing::Values(SensorSize{192, 192}, SensorSize{160, 160}),
                         [](const auto &info) {
                             return "square" + std::to_string(info.param.width);
                         });

} // namespace
