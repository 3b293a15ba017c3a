/*
 * Drives an enrolment with scripted scanner captures and checks the marks, messages and images it
 * shows. A test queues its captures, sets a dispatch callback that presses the cancel button, and
 * only then clicks the slot; the checks after the click rely on the sequence having ended by then.
 * One parameterised suite covers the quality limits of the registration levels, another the
 * scanner's status codes. Two single tests cover captures that succeed but whose extraction fails.
 */
#include "EnrolmentFixture.h"

#include "core/enrol/EnrolmentTexts.h"

#include <algorithm>

namespace
{

// Ends the running sequence at its first dispatch.
void cancelAtFirstDispatch(EnrolmentHarness &harness)
{
    // The callback holds the harness by reference, so the harness must still exist whenever the
    // view dispatches.
    harness.view().onDispatch = [&](int) { harness.click(kCancelButton); };
}

struct ThresholdRow {
    int registrationLevel;
    int quality;
    bool accepted;
};

void PrintTo(const ThresholdRow &row, std::ostream *out)
{
    *out << "level " << row.registrationLevel << ", quality " << row.quality;
}

class QualityThresholdTest : public EnrolmentFixture<::testing::TestWithParam<ThresholdRow>>
{
};

TEST_P(QualityThresholdTest, AcceptsTheFirstCaptureFromTheLevelsThresholdOn)
{
    const ThresholdRow row = GetParam();
    EnrolmentInputs inputs = EnrolmentHarness::defaultInputs();
    inputs.registrationLevel = row.registrationLevel;
    harness().open(inputs);
    // The fields are the capture status, the byte that fills the image, the extraction status and
    // the quality. Both statuses are 0 here, so the quality alone decides.
    scanner().captures.push_back({0, 0x11, 0, row.quality});
    cancelAtFirstDispatch(harness());
    harness().clickSlot(0);

    ASSERT_FALSE(view().marks().empty());
    EXPECT_EQ(view().marks().front(),
              (RecordedMark{0, QStringLiteral("%1%").arg(row.quality), row.accepted}));
    EXPECT_EQ(view().messages().contains(kNoFingerprintText), !row.accepted);
    // An accepted capture leads on to the second one, hence two calls although one capture is
    // scripted; after a refused one the cancel comes before another call.
    EXPECT_EQ(scanner().captureCalls.size(), row.accepted ? 2u : 1u);
}

// Levels are tried at an accepted quality and at one below it: level 2 takes 20 and refuses 19.
// For level 1 the values are 30 and 25, so its exact limit is left open between them.
INSTANTIATE_TEST_SUITE_P(Levels, QualityThresholdTest,
                         ::testing::Values(ThresholdRow{0, 30, true}, ThresholdRow{0, 29, false},
                                           ThresholdRow{1, 30, true}, ThresholdRow{1, 25, false},
                                           ThresholdRow{2, 20, true}, ThresholdRow{2, 19, false},
                                           ThresholdRow{3, 25, true}, ThresholdRow{3, 24, false},
                                           ThresholdRow{5, 35, true}, ThresholdRow{5, 34, false},
                                           ThresholdRow{8, 50, true}, ThresholdRow{8, 49, false}));

struct StatusRow {
    int status;
    bool inSecondCapture;
    const char *message;
    const char *mark; // empty for none
};

void PrintTo(const StatusRow &row, std::ostream *out)
{
    *out << "status " << row.status << (row.inSecondCapture ? " in the second" : " in the first")
         << " capture";
}

class StatusMessageTest : public EnrolmentFixture<::testing::TestWithParam<StatusRow>>
{
};

TEST_P(StatusMessageTest, AScannerStatusShowsItsMessageAndMark)
{
    const StatusRow row = GetParam();
    const int pane = row.inSecondCapture ? 1 : 0;
    FingerprintEnrolment &enrolment = harness().open();
    // The second capture is reached only after a good first one, so that one is queued ahead of
    // the status under test.
    if (row.inSecondCapture)
        scanner().captures.push_back({0, 0x11});
    scanner().captures.push_back({row.status, 0x66});
    cancelAtFirstDispatch(harness());
    harness().clickSlot(0);

    EXPECT_EQ(view().messages().last(), QString::fromUtf8(row.message));
    std::vector<RecordedMark> marks;
    // An empty string starts with its terminating zero, which means that no mark is expected.
    if (*row.mark)
        marks.push_back({pane, QString::fromUtf8(row.mark), false});
    EXPECT_EQ(view().statusMarks(), marks);
    // Only "no finger" empties the capture's image.
    const std::vector<std::uint8_t> &image = enrolment.image(pane);
    // Status 54 shows the same message as 12 but keeps the captured bytes, so the message alone
    // does not tell whether the image was emptied.
    const std::uint8_t shown = row.status == 12 ? 0 : 0x66;
    EXPECT_TRUE(
        std::all_of(image.begin(), image.end(), [&](std::uint8_t b) { return b == shown; }));
}

// Several codes share a message, such as 3, 33 and 34. Codes 13 and 99 must leave the message
// empty. In the second capture 12 and 54 add "again", while 9, 11 and 40 read as in the first.
INSTANTIATE_TEST_SUITE_P(
    Statuses, StatusMessageTest,
    ::testing::Values(
        StatusRow{1, false, "move to left-upper", ""}, StatusRow{2, false, "move to upper", ""},
        StatusRow{3, false, "move to right-upper", ""}, StatusRow{4, false, "move to left", ""},
        StatusRow{5, false, "move to right", ""}, StatusRow{6, false, "move to left-lower", ""},
        StatusRow{7, false, "move to lower", ""}, StatusRow{8, false, "move to right-lower", ""},
        StatusRow{9, false, "in case below 70% fingerprint region", "small"},
        StatusRow{10, false, "There are too much moisture on a fingerprint", "WET"},
        StatusRow{11, false, "Fingerprint is too dry", "DRY"},
        StatusRow{12, false, "Place your finger on the sensor", ""},
        StatusRow{54, false, "Place your finger on the sensor", ""},
        StatusRow{32, false, "Fingerprint is not correctly punched", ""},
        StatusRow{33, false, "move to right-upper", ""},
        StatusRow{34, false, "move to right-upper", ""}, StatusRow{40, false, "Time out", ""},
        StatusRow{13, false, "", ""}, StatusRow{99, false, "", ""},
        StatusRow{12, true, "Place your finger on the sensor again", ""},
        StatusRow{54, true, "Place your finger on the sensor again", ""},
        StatusRow{9, true, "in case below 70% fingerprint region", "small"},
        StatusRow{11, true, "Fingerprint is too dry", "DRY"}, StatusRow{40, true, "Time out", ""}));

TEST_F(EnrolmentTest, AFailedSecondExtractionShowsItsStatusAndAPoorImageEmptiesTheLine)
{
    harness().open();
    // The first capture is good, the second fails in extraction with status 10 despite its quality
    // of 90, and the third is extracted but has a quality of only 10.
    scanner().captures = {{0, 0x11}, {0, 0x22, 10, 90}, {0, 0x22, 0, 10}};
    view().onDispatch = [&](int dispatch) {
        // At the first dispatch the failed extraction must already be on show. No cancel follows
        // here, so the sequence goes on to the third capture.
        if (dispatch == 1) {
            EXPECT_EQ(view().messages().last(),
                      QStringLiteral("There are too much moisture on a fingerprint"));
            EXPECT_EQ(view().marks().back(), (RecordedMark{1, QStringLiteral("WET"), false}));
        } else {
            harness().click(kCancelButton);
        }
    };
    harness().clickSlot(0);

    // Entry 0 belongs to the first capture. The quality mark of the second comes before its "WET"
    // mark, and both are in pane 1.
    EXPECT_EQ(view().marks()[1], (RecordedMark{1, QStringLiteral("90%"), false}));
    EXPECT_EQ(view().marks().back(), (RecordedMark{1, QStringLiteral("10%"), false}));
    EXPECT_EQ(view().messages().last(), QString());
    // Neither attempt at the second capture was usable, so no match may have been tried.
    EXPECT_TRUE(scanner().matchLevels.empty());
}

TEST_F(EnrolmentTest, AFailedFirstExtractionIsNoFingerprintWhateverItsQuality)
{
    harness().open();
    // A quality of 90 would pass, so the extraction status 7 alone causes the refusal. It gives
    // the general text, not "move to lower", which 7 means as a capture status.
    scanner().captures.push_back({0, 0x11, 7, 90});
    cancelAtFirstDispatch(harness());
    harness().clickSlot(0);

    EXPECT_EQ(view().marks(), (std::vector<RecordedMark>{{0, QStringLiteral("90%"), false}}));
    EXPECT_EQ(view().messages().last(), kNoFingerprintText);
    EXPECT_EQ(scanner().captureCalls.size(), 1u);
}

} // namespace
