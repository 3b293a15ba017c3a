/*
 * Drives the capture sequence from a finger click to its end and checks what the scanner was
 * asked, what the window showed and what the enrolment returns. Each test queues scanner answers
 * first and then clicks a slot; the click returns when the sequence is over, so the expectations
 * simply follow it. Anything that has to happen during a capture runs from the view's dispatch
 * hook. Once the scripted captures are used up the scanner answers with status 12, which is how
 * several tests reach the failure limit.
 */
#include "EnrolmentFixture.h"

#include "core/enrol/EnrolmentTexts.h"

#include <algorithm>

namespace
{

// The empty check matters: all_of is true for an empty range, so an image that was never allocated
// would pass as filled.
bool allBytes(const std::vector<std::uint8_t> &image, std::uint8_t value)
{
    return !image.empty() &&
           std::all_of(image.begin(), image.end(), [&](std::uint8_t b) { return b == value; });
}

// Both images arrive with status 0, so the scan itself succeeds. FailureLimitTest expects neither
// kind to count towards the thirty failures.
const ScriptedCapture kPoorImage{0, 0x33, 0, 10};
const ScriptedCapture kUnreadableImage{0, 0x33, 7, 90};

// Follows one finger through the whole path: two captures, two register matches, one identify
// call, the checked slot, and the packed result once Start is pressed.
TEST_F(EnrolmentTest, AGoodFingerIsEnrolledIntoTheClickedSlotAndReturnedWithOk)
{
    FingerprintEnrolment &enrolment = harness().open();
    EXPECT_EQ(view().text(kHeaderItem), QStringLiteral("Fingerprint for 1111 (0/1)"));
    EXPECT_EQ(view().text(kMessageItem), kSelectFingerText);
    EXPECT_EQ(scanner().opens, 1);
    EXPECT_EQ(scanner().liveDetectSettings, std::vector<bool>{true});
    EXPECT_EQ(enrolment.imageWidth(), 4);
    EXPECT_EQ(enrolment.imageHeight(), 3);
    // The image buffer exists as soon as the enrolment is open, zeroed and before any capture.
    EXPECT_TRUE(allBytes(enrolment.image(0), 0));

    scanner().queueGoodFinger(0x11, 0x22);
    harness().clickSlot(2);

    EXPECT_EQ(view().messages(), (QStringList{kSelectFingerText, kPlaceFingerText,
                                              kPlaceFingerAgainText, kSucceededText}));
    EXPECT_EQ(view().text(kHeaderItem), QStringLiteral("Fingerprint for 1111 (1/1)"));
    EXPECT_EQ(view().checkedSlots(), std::vector<int>{2});
    EXPECT_EQ(view().marks(), (std::vector<RecordedMark>{{0, QStringLiteral("80%"), true},
                                                         {1, QStringLiteral("80%"), true}}));
    EXPECT_TRUE(allBytes(enrolment.image(0), 0x11));
    EXPECT_TRUE(allBytes(enrolment.image(1), 0x22));
    ASSERT_EQ(scanner().captureCalls.size(), 2u);
    // The first capture is shown in pane 0 and the second in pane 1, both with the same timeout
    // and live detection on.
    for (int pane = 0; pane < 2; ++pane) {
        const RecordedCapture &call = scanner().captureCalls[static_cast<std::size_t>(pane)];
        EXPECT_EQ(call.window, view().paneWindow(pane));
        EXPECT_EQ(call.timeout, 50);
        EXPECT_TRUE(call.liveDetect);
    }
    // The two templates are matched twice: at registration level 0 + 1 = 1, then at the strict
    // level 9.
    EXPECT_EQ(scanner().matchLevels, (std::vector<int>{1, 9}));
    ASSERT_EQ(scanner().identifyCalls.size(), 1u);
    // The scripted scanner fills each template with the fill byte of its capture, so the order of
    // the two halves shows which capture each came from.
    EXPECT_EQ(scanner().identifyCalls[0].record, TemplateRecord(0x11, 0x22));
    EXPECT_EQ(scanner().identifyCalls[0].templatesPerRecord, 2);
    EXPECT_EQ(enrolment.state(), CaptureState::Idle);
    EXPECT_FALSE(view().ended());

    harness().click(kStartButton);
    EXPECT_EQ(view().ended(), true);
    EXPECT_EQ(enrolment.outputs().count, 1);
    EXPECT_EQ(enrolment.outputs().records, TemplateRecord(0x11, 0x22));
    EXPECT_EQ(enrolment.outputs().flags, (FingerFlags{0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
}

// Only the enrolment goes away here. The backend stays installed until the harness is torn down,
// so its counters can still be read.
TEST_F(EnrolmentTest, DestroyingTheEnrolmentClosesTheScanner)
{
    harness().open();
    EXPECT_EQ(scanner().closes, 0);
    harness().destroy();
    EXPECT_EQ(scanner().closes, 1);
}

struct LevelRow {
    int registrationLevel;
    int strictMatch; // result of the level-9 register match
    int identifyLevel;
};

// GoogleTest finds PrintTo by argument-dependent lookup and uses it in failure messages, where the
// row would otherwise appear as raw bytes.
void PrintTo(const LevelRow &row, std::ostream *out)
{
    *out << "level " << row.registrationLevel << ", strict match " << row.strictMatch;
}

class IdentifyLevelTest : public EnrolmentFixture<::testing::TestWithParam<LevelRow>>
{
};

// A strict match result of 0 gives identify level 7 whatever the registration level. Any other
// result in the table gives the registration level plus 2, capped at 9: 4 gives 6, 7 gives 9, and
// 8 also gives 9. A finger that misses the strict match is still registered.
TEST_P(IdentifyLevelTest, FollowsTheRegistrationLevelUnlessTheStrictMatchHolds)
{
    const LevelRow row = GetParam();
    EnrolmentInputs inputs = EnrolmentHarness::defaultInputs();
    inputs.registrationLevel = row.registrationLevel;
    harness().open(inputs);
    scanner().queueGoodFinger(0x11, 0x22);
    // Answers are taken in call order: 0 accepts the match at the registration level, and the
    // row's value answers the level-9 match.
    scanner().matches = {0, row.strictMatch};
    harness().clickSlot(0);

    EXPECT_EQ(scanner().matchLevels, (std::vector<int>{row.registrationLevel + 1, 9}));
    ASSERT_EQ(scanner().identifyCalls.size(), 1u);
    EXPECT_EQ(scanner().identifyCalls[0].level, row.identifyLevel);
    EXPECT_EQ(view().checkedSlots(), std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Levels, IdentifyLevelTest,
                         ::testing::Values(LevelRow{0, 0, 7}, LevelRow{8, 0, 7}, LevelRow{0, 32, 2},
                                           LevelRow{4, 5, 6}, LevelRow{7, 32, 9},
                                           LevelRow{8, 32, 9}));

struct FailureRow {
    const char *name;
    bool inSecondCapture;
    int imagesNotCounted; // before the failures
    ScriptedCapture notCounted;
    bool matchRefused; // the failures are refused register matches, not scanner statuses
};

void PrintTo(const FailureRow &row, std::ostream *out)
{
    *out << row.name;
}

class FailureLimitTest : public EnrolmentFixture<::testing::TestWithParam<FailureRow>>
{
};

// A sequence gives up at the thirtieth failure. For SecondAfterPoorImages that makes 1 good
// capture + 35 uncounted + 30 failed = 66 captures. Messages are dispatched after each uncounted
// or failed attempt except the last, and not after the good first capture, so that row sees 35 +
// 29 = 64 dispatches.
TEST_P(FailureLimitTest, ThirtyFailuresEndTheSequenceWithoutRegistering)
{
    const FailureRow row = GetParam();
    harness().open();
    if (row.inSecondCapture)
        scanner().captures.push_back({0, 0x11});
    for (int i = 0; i < row.imagesNotCounted; ++i)
        scanner().captures.push_back(row.notCounted);
    // Without refused matches nothing more is queued, and the failures come from the status 12 of
    // the empty queue. With them, thirty good images are needed so that the match is what fails.
    if (row.matchRefused) {
        scanner().captures.insert(scanner().captures.end(), 30, ScriptedCapture{0, 0x44});
        // Sixty refusals cover two matches for each of the thirty captures. If the queue ran dry,
        // the scanner would answer 0 and accept the finger.
        scanner().matches.assign(60, 32);
    }
    harness().clickSlot(1);

    const int captures = (row.inSecondCapture ? 1 : 0) + row.imagesNotCounted + 30;
    EXPECT_EQ(scanner().captureCalls.size(), static_cast<std::size_t>(captures));
    EXPECT_EQ(scanner().captureCalls.back().window, view().paneWindow(row.inSecondCapture ? 1 : 0));
    EXPECT_EQ(view().dispatches(), row.imagesNotCounted + 29);
    EXPECT_EQ(view().messages().last(), kFailedText);
    EXPECT_EQ(view().messages().count(kFailedText), 1);
    // The message for an uncounted image is checked for the first capture only.
    if (!row.inSecondCapture) {
        EXPECT_EQ(view().messages().count(kNoFingerprintText), row.imagesNotCounted);
    }
    EXPECT_TRUE(scanner().identifyCalls.empty());
    EXPECT_TRUE(view().checkedSlots().empty());
    EXPECT_EQ(view().text(kHeaderItem), QStringLiteral("Fingerprint for 1111 (0/1)"));
    EXPECT_EQ(harness().enrolment().state(), CaptureState::Idle);
    EXPECT_FALSE(view().ended());
}

// The 35 uncounted images are more than the limit of thirty, so a row would end too early if they
// were counted as failures.
INSTANTIATE_TEST_SUITE_P(
    Phases, FailureLimitTest,
    ::testing::Values(FailureRow{"FirstCapture", false, 0, {}, false},
                      FailureRow{"FirstAfterPoorImages", false, 35, kPoorImage, false},
                      FailureRow{"FirstAfterUnreadableImages", false, 35, kUnreadableImage, false},
                      FailureRow{"SecondCapture", true, 0, {}, false},
                      FailureRow{"SecondAfterPoorImages", true, 35, kPoorImage, false},
                      FailureRow{"SecondAfterUnreadableImages", true, 35, kUnreadableImage, false},
                      FailureRow{"SecondRefusedMatches", true, 0, {}, true}),
    [](const auto &info) { return std::string(info.param.name); });

struct RequestRow {
    const char *name;
    bool start;
    bool inSecondCapture;
};

void PrintTo(const RequestRow &row, std::ostream *out)
{
    *out << row.name;
}

class RequestDuringCaptureTest : public EnrolmentFixture<::testing::TestWithParam<RequestRow>>
{
};

// One finger is stored; poor images keep the capture running past thirty
// attempts until the button is pressed.
TEST_P(RequestDuringCaptureTest, EndsAtTheNextDispatchWithTheFingersAlreadyEnrolled)
{
    const RequestRow row = GetParam();
    EnrolmentInputs inputs = EnrolmentHarness::defaultInputs();
    inputs.maximumFingers = 2;
    inputs.storedCount = 1;
    inputs.storedRecords = EnrolmentHarness::storedRecords(1);
    inputs.storedFlags = {1};
    FingerprintEnrolment &enrolment = harness().open(inputs);
    if (row.inSecondCapture)
        scanner().captures.push_back({0, 0x11});
    // Forty images outlast the button press at dispatch 35. The queue therefore never runs dry,
    // and no counted failure can end the sequence instead.
    scanner().captures.insert(scanner().captures.end(), 40, kPoorImage);
    // The click arrives from inside the running capture, re-entering the enrolment while
    // clickSlot(3) is still on the stack.
    view().onDispatch = [&](int dispatch) {
        if (dispatch == 35)
            harness().click(row.start ? kStartButton : kCancelButton);
    };
    harness().clickSlot(3);

    // ended() is an optional, so Cancel must have set it to false; a dialog that had not ended
    // would compare unequal to false.
    EXPECT_EQ(view().ended(), row.start);
    // Dispatch 35 follows the 35th poor image and no further capture starts. In the second phase
    // the good first capture adds one without a dispatch of its own, giving 36.
    EXPECT_EQ(scanner().captureCalls.size(), (row.inSecondCapture ? 36u : 35u));
    const auto onSecondPane = std::count_if(
        scanner().captureCalls.begin(), scanner().captureCalls.end(),
        [&](const RecordedCapture &call) { return call.window == view().paneWindow(1); });
    EXPECT_EQ(onSecondPane, row.inSecondCapture ? 35 : 0);
    EXPECT_FALSE(view().messages().contains(kFailedText));
    EXPECT_TRUE(scanner().matchLevels.empty());
    EXPECT_TRUE(scanner().identifyCalls.empty());
    EXPECT_EQ(view().checkedSlots(), std::vector<int>{0});
    EXPECT_EQ(enrolment.state(), CaptureState::Idle);
    if (row.start) {
        EXPECT_EQ(enrolment.outputs().count, 1);
        EXPECT_EQ(enrolment.outputs().records, EnrolmentHarness::storedRecords(1));
        EXPECT_EQ(enrolment.outputs().flags, (FingerFlags{1}));
    } else {
        // Cancel returns nothing, not even the finger that was already stored.
        EXPECT_EQ(enrolment.outputs().count, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestDuringCaptureTest,
                         ::testing::Values(RequestRow{"StartInFirst", true, false},
                                           RequestRow{"StartInSecond", true, true},
                                           RequestRow{"CancelInFirst", false, false},
                                           RequestRow{"CancelInSecond", false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(EnrolmentTest, FingerClicksDuringACaptureAreIgnored)
{
    EnrolmentInputs inputs = EnrolmentHarness::defaultInputs();
    inputs.maximumFingers = 2;
    inputs.storedCount = 1;
    inputs.storedRecords = EnrolmentHarness::storedRecords(1);
    inputs.storedFlags = {1};
    harness().open(inputs);
    // The failed scan causes the dispatch from which the hook clicks. It counts as the first of
    // the three captures, followed by the two good ones.
    scanner().captures.push_back({12});
    scanner().queueGoodFinger(0x11, 0x22);
    view().onDispatch = [&](int) {
        harness().clickSlot(0); // enrolled: would ask to remove it
        harness().clickSlot(5);
    };
    harness().clickSlot(3);

    // An empty prompt list shows that the click on enrolled slot 0 was dropped and not merely
    // answered with No.
    EXPECT_TRUE(harness().prompter().prompts().isEmpty());
    EXPECT_EQ(view().checkedSlots(), (std::vector<int>{0, 3}));
    EXPECT_EQ(scanner().captureCalls.size(), 3u);
    harness().click(kStartButton);
    EXPECT_EQ(harness().enrolment().outputs().flags, (FingerFlags{1, 0, 0, 1}));
}

struct ReopenRow {
    const char *name;
    bool inSecondCapture;
    int status;
    bool reopened;
};

void PrintTo(const ReopenRow &row, std::ostream *out)
{
    *out << row.name;
}

class ScannerReopenTest : public EnrolmentFixture<::testing::TestWithParam<ReopenRow>>
{
};

// Statuses 13 and 40 mark the scanner as lost only when they occur in the second capture. The next
// sequence then reads the device info and opens it again. The same statuses in the first capture,
// or status 12 in the second, leave it open.
TEST_P(ScannerReopenTest, ALostScannerInTheSecondCaptureIsOpenedAgainAtTheNextSequence)
{
    const ReopenRow row = GetParam();
    harness().open();
    if (row.inSecondCapture)
        scanner().captures.push_back({0, 0x11});
    // Only this one capture reports the row's status; later ones get 12 from the empty queue. The
    // loss has to be remembered across those failures until the next click.
    scanner().captures.push_back({row.status});
    harness().clickSlot(0); // runs out at the failure limit
    ASSERT_EQ(view().messages().last(), kFailedText);
    EXPECT_EQ(scanner().opens, 1);

    scanner().queueGoodFinger(0x11, 0x22);
    harness().clickSlot(0);
    EXPECT_EQ(scanner().opens, row.reopened ? 2 : 1);
    EXPECT_EQ(scanner().deviceInfoCalls, row.reopened ? 2 : 1);
    EXPECT_EQ(view().messages().last(), kSucceededText);
}

INSTANTIATE_TEST_SUITE_P(Statuses, ScannerReopenTest,
                         ::testing::Values(ReopenRow{"Second13", true, 13, true},
                                           ReopenRow{"Second40", true, 40, true},
                                           ReopenRow{"Second12", true, 12, false},
                                           ReopenRow{"First13", false, 13, false},
                                           ReopenRow{"First40", false, 40, false}),
                         [](const auto &info) { return std::string(info.param.name); });

struct NoScannerRow {
    const char *name;
    int deviceInfoResult;
    std::int32_t width;
    std::int32_t height;
};

void PrintTo(const NoScannerRow &row, std::ostream *out)
{
    *out << row.name;
}

class NoScannerTest : public EnrolmentFixture<::testing::TestWithParam<NoScannerRow>>
{
};

// Device info that fails, or that gives a zero or negative dimension, keeps the scanner from being
// opened at all. The click then only reports the missing sensor, and the dialog stays usable for
// another try.
TEST_P(NoScannerTest, AClickReportsTheSensorAndALaterClickTriesAgain)
{
    const NoScannerRow row = GetParam();
    scanner().deviceInfoResult = row.deviceInfoResult;
    scanner().width = row.width;
    scanner().height = row.height;
    harness().open();
    EXPECT_EQ(scanner().opens, 0);

    harness().clickSlot(1);
    EXPECT_EQ(view().text(kMessageItem), kNoSensorText);
    EXPECT_TRUE(view().checkedSlots().empty());
    EXPECT_TRUE(scanner().captureCalls.empty());
    EXPECT_FALSE(view().ended());

    // Each row spoils a different value, so all three are restored before the second click.
    scanner().deviceInfoResult = 0;
    scanner().width = 4;
    scanner().height = 3;
    scanner().queueGoodFinger(0x11, 0x22);
    harness().clickSlot(1);
    EXPECT_EQ(scanner().opens, 1);
    EXPECT_EQ(view().text(kMessageItem), kSucceededText);
    // The buffer is sized by the dimensions read on the retry: 4 * 3 = 12 bytes.
    EXPECT_EQ(harness().enrolment().image(1).size(), 12u);
}

INSTANTIATE_TEST_SUITE_P(Scanners, NoScannerTest,
                         ::testing::Values(NoScannerRow{"NotPresent", 1, 4, 3},
                                           NoScannerRow{"NoWidth", 0, 0, 3},
                                           NoScannerRow{"NegativeHeight", 0, 4, -3}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
