// One card read for the card number field, through the simulated reader:
// the field's text and the device conditions' messages.

#include "core/records/CardReading.h"

#include "core/app/Prompter.h"
#include "support/ScopedEnvironment.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace
{
// The card text is what the simulated reader is told to present; the number is what the field
// should then show.
struct ReadingCase {
    const char *name;
    const char *card;
    const char *number;
    const char *message; // null: no message
};

// The backend variable is set for the whole test and the card variable inside the test body. Both
// have to be in place before ReadCardSerial runs, since the reading comes from them.
class CardReadingTest : public testing::TestWithParam<ReadingCase>
{
  protected:
    ScopedEnvironment m_backend{"VIGILO_CARD_BACKEND", "simulated"};
    ScopedPrompter m_prompter;
};

TEST_P(CardReadingTest, fillsTheFieldOrSaysWhy)
{
    const ReadingCase &c = GetParam();
    const ScopedEnvironment card("VIGILO_SIM_CARD", c.card);
    // Reading and judging are two steps: ReadCardSerial returns the raw result, and TakeCardRead
    // turns it into the field's text and, for a device condition, a prompt.
    const CardReading reading = TakeCardRead(ReadCardSerial());
    EXPECT_EQ(reading.cardNumber, QString::fromLatin1(c.number));
    // The flag and the message go together: a condition is reported exactly when a prompt is
    // shown.
    EXPECT_EQ(reading.deviceCondition, c.message != nullptr);
    // An absent card also ends here. It leaves the field empty, like the device conditions, but
    // shows no prompt and sets no flag.
    if (!c.message) {
        EXPECT_TRUE(m_prompter->prompts().isEmpty());
        return;
    }
    ASSERT_EQ(m_prompter->prompts().size(), 1);
    const Prompt &prompt = m_prompter->prompts().front();
    EXPECT_EQ(prompt.text, QString::fromLatin1(c.message));
    EXPECT_EQ(prompt.caption, kAppCaption);
    EXPECT_EQ(prompt.buttons, PromptButtons::Ok);
}

// "19:7:42" is a kind 19 card with facility 7 and number 42, so the field shows "00700042".
// "01:A1B2C3" is a kind whose bytes are shown as they are. The E texts make the reader fail with
// one of the three conditions.
INSTANTIATE_TEST_SUITE_P(
    Reads, CardReadingTest,
    testing::Values(ReadingCase{"facilityReader", "19:7:42", "00700042", nullptr},
                    ReadingCase{"uidReader", "01:A1B2C3", "A1B2C3", nullptr},
                    ReadingCase{"noCard", "none", "", nullptr},
                    ReadingCase{"noBoard", "E0", "", "Please Board Initialize."},
                    ReadingCase{"deviceRefuses", "E1", "", "This Device does not support."},
                    ReadingCase{"firmwareRefuses", "E2", "", "This Firmware does not support."}),
    [](const testing::TestParamInfo<ReadingCase> &info) { return info.param.name; });

// A result CUSB does not name is no card, silently.
TEST(CardReadingResults, anyOtherResultIsNoCard)
{
    ScopedPrompter prompter;
    // The record is built by hand, which allows a result the simulated cards above don't produce.
    // The length of 3 shows that the result decides: no number is made, even though bytes are
    // announced.
    CardSerialRead read;
    read.result = 0x7F;
    read.length = 3;
    const CardReading reading = TakeCardRead(read);
    EXPECT_TRUE(reading.cardNumber.isEmpty());
    EXPECT_FALSE(reading.deviceCondition);
    EXPECT_TRUE(prompter->prompts().isEmpty());
}
} // namespace
