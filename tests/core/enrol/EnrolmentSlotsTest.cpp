/*
 * Checks how stored fingerprints are spread over the ten finger slots, how clicks add and remove
 * them, and how the slots are packed again for the caller. Tests open an enrolment with chosen
 * records and flags, click slots, and then press Start, which is what produces the outputs. The
 * expected records are built from the same fill bytes as the input, so a record in the wrong place
 * shows up in the comparison.
 */
#include "EnrolmentFixture.h"

#include "core/enrol/EnrolmentTexts.h"

#include <initializer_list>

namespace
{

// Picks single records by number. For record 1, storedRecords(2) makes 1600 bytes and mid(800)
// keeps the last 800, filled with 0xA1.
QByteArray stored(std::initializer_list<int> records)
{
    QByteArray bytes;
    for (int record : records)
        bytes += EnrolmentHarness::storedRecords(record + 1).mid(record * 800);
    return bytes;
}

// The count and the number of records are separate so that a test can announce more fingerprints
// than it hands over.
EnrolmentInputs withStored(int count, int records, const FingerFlags &flags, int maximum)
{
    EnrolmentInputs inputs = EnrolmentHarness::defaultInputs();
    inputs.maximumFingers = maximum;
    inputs.storedCount = count;
    inputs.storedRecords = EnrolmentHarness::storedRecords(records);
    inputs.storedFlags = flags;
    return inputs;
}

struct TakeOverRow {
    const char *name;
    int count;
    int records; // stored records handed in
    FingerFlags flags;
    std::vector<int> enrolled;
    QByteArray packed; // stored records in slot order
    FingerFlags flagsOut;
};

void PrintTo(const TakeOverRow &row, std::ostream *out)
{
    *out << row.name;
}

class TakeOverTest : public EnrolmentFixture<::testing::TestWithParam<TakeOverRow>>
{
};

// Start is pressed with no finger changed, so the outputs show purely how the stored data was
// taken over and packed.
TEST_P(TakeOverTest, StoredFingerprintsFillTheFlaggedSlots)
{
    const TakeOverRow &row = GetParam();
    FingerprintEnrolment &enrolment =
        harness().open(withStored(row.count, row.records, row.flags, 10));
    EXPECT_EQ(view().checkedSlots(), row.enrolled);
    EXPECT_EQ(view().text(kHeaderItem),
              QStringLiteral("Fingerprint for 1111 (%1/10)").arg(row.enrolled.size()));

    harness().click(kStartButton);
    EXPECT_EQ(enrolment.outputs().count, static_cast<int>(row.enrolled.size()));
    EXPECT_EQ(enrolment.outputs().records, row.packed);
    EXPECT_EQ(enrolment.outputs().flags, row.flagsOut);
}

// Flags above zero are kept when as many are set as the count says; 7 is returned as 7, while -1
// marks no finger but is also returned unchanged. On a mismatch the slots fill from 0: a count of
// 1 with two flags ends in slot 0. A count of 12 stops at the ten slots. With 2 announced but one
// record present, slot 1 takes it, and slot 3 loses its flag.
INSTANTIATE_TEST_SUITE_P(
    Stored, TakeOverTest,
    ::testing::Values(
        TakeOverRow{
            "FlagsAgree", 2, 2, {0, 0, 1, 0, 0, 1}, {2, 5}, stored({0, 1}), {0, 0, 1, 0, 0, 1}},
        TakeOverRow{"FlagsReset", 1, 1, {0, 0, 1, 0, 0, 1}, {0}, stored({0}), {1}},
        TakeOverRow{"AnyValueAboveZero",
                    2,
                    2,
                    {0, 0, 0, 7, -1, 0, 0, 0, 1},
                    {3, 8},
                    stored({0, 1}),
                    {0, 0, 0, 7, -1, 0, 0, 0, 1}},
        TakeOverRow{"CountAboveTheSlots",
                    12,
                    12,
                    {},
                    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                    stored({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
                    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        TakeOverRow{"RecordsMissing", 2, 1, {0, 1, 0, 1}, {1}, stored({0}), {0, 1}},
        TakeOverRow{"NothingStored", 0, 0, {0, 0, 0, 0, 1}, {}, {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// With the maximum reached, clicking a free slot only clears the message line, without a capture
// or a question. Clicking the enrolled slot asks first, and after Yes the freed place can go to
// any other finger.
TEST_F(EnrolmentTest, AtTheLimitAClickEmptiesTheLineAndRemovingFirstAllowsAnother)
{
    FingerprintEnrolment &enrolment = harness().open(withStored(1, 1, {1}, 1));
    harness().clickSlot(4);
    EXPECT_EQ(view().text(kMessageItem), QString());
    EXPECT_EQ(view().checkedSlots(), std::vector<int>{0});
    EXPECT_TRUE(scanner().captureCalls.empty());
    EXPECT_TRUE(harness().prompter().prompts().isEmpty());

    // Opening may already have repainted the pane, so the removal is measured against the count at
    // this point.
    const int repaints = view().repaints(0);
    // The answer has to be queued before the click, as the prompter otherwise answers No.
    harness().prompter().queueAnswer(PromptAnswer::Yes);
    harness().clickSlot(0);
    ASSERT_EQ(harness().prompter().prompts().size(), 1);
    const Prompt &question = harness().prompter().prompts().front();
    EXPECT_EQ(question.text,
              QStringLiteral("Are you sure you want to remove registered fingerprint?"));
    EXPECT_EQ(question.caption, QStringLiteral("Gatehall"));
    EXPECT_EQ(question.icon, PromptIcon::Warning);
    EXPECT_EQ(question.buttons, PromptButtons::YesNo);
    EXPECT_TRUE(view().checkedSlots().empty());
    // text() is empty both for an item set to an empty string and for one never set. hasText()
    // proves that the removal wrote the item.
    EXPECT_TRUE(view().hasText(QStringLiteral("TEXT_F1")));
    EXPECT_EQ(view().text(QStringLiteral("TEXT_F1")), QString());
    EXPECT_EQ(view().text(kHeaderItem), QStringLiteral("Fingerprint for 1111 (0/1)"));
    EXPECT_GT(view().repaints(0), repaints);

    scanner().queueGoodFinger(0x11, 0x22);
    harness().clickSlot(4);
    EXPECT_EQ(view().checkedSlots(), std::vector<int>{4});
    harness().click(kStartButton);
    EXPECT_EQ(enrolment.outputs().count, 1);
    EXPECT_EQ(enrolment.outputs().records, TemplateRecord(0x11, 0x22));
    EXPECT_EQ(enrolment.outputs().flags, (FingerFlags{0, 0, 0, 0, 1}));
}

TEST_F(EnrolmentTest, AnsweringNoKeepsTheEnrolledFinger)
{
    FingerprintEnrolment &enrolment = harness().open(withStored(1, 1, {1}, 1));
    harness().clickSlot(0); // the scripted prompter answers No
    EXPECT_EQ(harness().prompter().prompts().size(), 1);
    EXPECT_EQ(view().checkedSlots(), std::vector<int>{0});
    EXPECT_FALSE(view().hasText(QStringLiteral("TEXT_F1")));
    harness().click(kCancelButton);
    EXPECT_EQ(view().ended(), false);
    // The finger stays checked in the window, but Cancel still returns a count of 0.
    EXPECT_EQ(enrolment.outputs().count, 0);
}

// The stored records sit in slots 1 and 7 and the new finger goes into slot 4. It is therefore
// packed between them, although it was enrolled last.
TEST_F(EnrolmentTest, PackingFollowsTheSlotOrder)
{
    FingerprintEnrolment &enrolment = harness().open(withStored(2, 2, {0, 1, 0, 0, 0, 0, 0, 1}, 3));
    scanner().queueGoodFinger(0x11, 0x22);
    harness().clickSlot(4);
    harness().click(kStartButton);
    EXPECT_EQ(enrolment.outputs().count, 3);
    EXPECT_EQ(enrolment.outputs().records, stored({0}) + TemplateRecord(0x11, 0x22) + stored({1}));
    EXPECT_EQ(enrolment.outputs().flags, (FingerFlags{0, 1, 0, 0, 1, 0, 0, 1}));

    harness().click(kStartButton); // the dialog has ended: the result stays
    harness().click(kCancelButton);
    EXPECT_EQ(view().ended(), true);
    EXPECT_EQ(enrolment.outputs().count, 3);
}

struct ButtonRow {
    const char *name;
    const char *button;
    // No value means that the button leaves the dialog open.
    std::optional<bool> ended;
};

void PrintTo(const ButtonRow &row, std::ostream *out)
{
    *out << row.name;
}

class ButtonNameTest : public EnrolmentFixture<::testing::TestWithParam<ButtonRow>>
{
};

// Names are matched exactly, including case. A name that is neither Start nor Cancel nor a finger
// button has no effect: no capture, no question and no output.
TEST_P(ButtonNameTest, OnlyStartAndCancelEndTheIdleDialog)
{
    const ButtonRow row = GetParam();
    harness().open(withStored(1, 1, {1}, 1));
    harness().click(QString::fromUtf8(row.button));
    EXPECT_EQ(view().ended(), row.ended);
    // An empty optional compares unequal to true, so only the Start row expects the stored finger
    // in the outputs.
    EXPECT_EQ(harness().enrolment().outputs().count, row.ended == true ? 1 : 0);
    EXPECT_TRUE(scanner().captureCalls.empty());
    EXPECT_TRUE(harness().prompter().prompts().isEmpty());
}

// Slot 0 belongs to TEXT_F1, so finger items count from 1 and F0 and F11 lie just outside the ten
// slots.
INSTANTIATE_TEST_SUITE_P(Buttons, ButtonNameTest,
                         ::testing::Values(ButtonRow{"Start", "BUTTON_START", true},
                                           ButtonRow{"Cancel", "BUTTON_CANCEL", false},
                                           ButtonRow{"LowerCase", "button_start", std::nullopt},
                                           ButtonRow{"EleventhFinger", "BUTTON_F11", std::nullopt},
                                           ButtonRow{"FingerZero", "BUTTON_F0", std::nullopt},
                                           ButtonRow{"TextItem", "TEXT_MSG", std::nullopt}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
