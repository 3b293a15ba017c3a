// The holiday dialog's save and the holiday view's actions: validation keeps
// the dialog, each mode writes its one statement, a success shows the
// holiday view anew, an edit needs exactly one checked holiday.

#include "HolidayDatabase.h"

#include "core/app/ProcessState.h"
#include "core/records/HolidayActions.h"
#include "core/tree/DialogMode.h"

namespace
{

const QList<PaneView> kHolidaysAnew = {PaneView::Holidays};

// Positions of a date in the month and day lists.
HolidayForm form(int id, const QString &name, int startMonth, int startDay, int endMonth,
                 int endDay)
{
    // The callers pass months and days counted from 1 while the form holds list positions counted
    // from 0, so December 24 becomes 11 and 23.
    return {id, name, startMonth - 1, startDay - 1, endMonth - 1, endDay - 1};
}

class HolidayActionsTest : public HolidayDatabase
{
  protected:
    SaveOutcome save(int mode, const HolidayForm &form) { return SaveHoliday(mode, form, m_sink); }

    ViewRecorder m_sink;
};

} // namespace

TEST_P(HolidayActionsTest, InvalidInputShowsItsMessageAndWritesNothing)
{
    struct Case {
        HolidayForm form;
        const char *message;
    };
    // An empty name fails although its period is valid. The two others have names but end before
    // they start: one runs from month 12 to month 1, since a period may not cross the year's end,
    // the other from day 2 back to day 1 of the same month.
    const Case cases[] = {
        {form(1, {}, 12, 24, 12, 26), "Name is mandatory!"},
        {form(1, QStringLiteral("Turn"), 12, 30, 1, 2), "Term addressing is not correct."},
        {form(1, QStringLiteral("Back"), 5, 2, 5, 1), "Term addressing is not correct."},
    };
    // The row takes the id of the invalid forms, so a Modify that got past validation would change
    // it and show up in the row check below.
    addHoliday(1, QStringLiteral("Kept"));
    // Delete is in the list too: it goes by name alone, yet the same checks hold it back.
    for (int mode : {DialogMode::Add, DialogMode::Modify, DialogMode::Delete}) {
        for (const Case &c : cases) {
            // The prompter collects its texts across calls, so it is emptied to compare exactly
            // one message per save.
            prompter().clear();
            EXPECT_EQ(save(mode, c.form), SaveOutcome::Invalid);
            EXPECT_EQ(prompter().texts(), QStringList{QString::fromLatin1(c.message)});
        }
    }
    EXPECT_EQ(holidayRows(), QStringList{"1|Kept|0101|0101"});
    EXPECT_TRUE(m_sink.views.isEmpty());
}

TEST_P(HolidayActionsTest, EachModeWritesItsStatementAndShowsTheViewAnew)
{
    EXPECT_EQ(save(DialogMode::Add, form(1, QStringLiteral("Christmas"), 12, 24, 12, 26)),
              SaveOutcome::Written);
    // Start and end on the same day are a valid period.
    EXPECT_EQ(save(DialogMode::Add, form(3, QStringLiteral("One day"), 7, 4, 7, 4)),
              SaveOutcome::Written);
    EXPECT_EQ(holidayRows(), QStringList({"1|Christmas|1224|1226", "3|One day|0704|0704"}));

    EXPECT_EQ(save(DialogMode::Modify, form(3, QStringLiteral("Summer"), 7, 1, 8, 31)),
              SaveOutcome::Written);
    EXPECT_EQ(holidayRows(), QStringList({"1|Christmas|1224|1226", "3|Summer|0701|0831"}));

    // Delete goes by the name field, whatever the id.
    EXPECT_EQ(save(DialogMode::Delete, form(0, QStringLiteral("Christmas"), 1, 1, 1, 1)),
              SaveOutcome::Written);
    EXPECT_EQ(holidayRows(), QStringList({"3|Summer|0701|0831"}));
    // One view for each of the four written saves; the list is built as four copies of the same
    // value.
    EXPECT_EQ(m_sink.views, QList<PaneView>(4, PaneView::Holidays));
    EXPECT_TRUE(prompter().prompts().isEmpty());
}

TEST_P(HolidayActionsTest, RefusedStatementClosesWithoutAMessageOfItsOwnNorAView)
{
    addHoliday(1, QStringLiteral("First"));
    // Id 1 is taken, so the form passes validation and it is the insert that fails. That gives
    // NotWritten, not Invalid, and no prompt.
    EXPECT_EQ(save(DialogMode::Add, form(1, QStringLiteral("Same id"), 1, 2, 1, 3)),
              SaveOutcome::NotWritten);
    EXPECT_TRUE(prompter().prompts().isEmpty());

    // Without edit rights the refusal does bring a message. The failed add before it left no
    // prompt, so the list can be compared without clearing it first.
    processState().editRights = 0;
    EXPECT_EQ(save(DialogMode::Modify, form(1, QStringLiteral("Renamed"), 1, 2, 1, 3)),
              SaveOutcome::NotWritten);
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("You don't have authority on add/modify/delete!!!")});
    EXPECT_EQ(holidayRows(), QStringList{"1|First|0101|0101"});
    EXPECT_TRUE(m_sink.views.isEmpty());
}

TEST_P(HolidayActionsTest, ViewDeletesEachCheckedNameOnYesAndShowsItselfAnewAfterTheLast)
{
    // Two rows share the name Alpha. Deletion goes by name, so the two names chosen below take
    // three rows with them, ids 1, 5 and 7, while the question counts names and says 2.
    addHoliday(1, QStringLiteral("Alpha"));
    addHoliday(3, QStringLiteral("Beta"));
    addHoliday(5, QStringLiteral("Alpha"));
    addHoliday(7, QStringLiteral("Gamma"));

    // With no name checked there is nothing to ask: the call returns false before any prompt,
    // statement or view.
    EXPECT_FALSE(DeleteHolidays({}, m_sink));
    EXPECT_EQ(db().rowCount(QStringLiteral("tHoliday")), 4);
    EXPECT_TRUE(m_sink.views.isEmpty());
    EXPECT_TRUE(prompter().prompts().isEmpty());

    const QStringList names{QStringLiteral("Alpha"), QStringLiteral("Gamma")};
    const QString question = QStringLiteral("Delete the 2 holidays \"Alpha\", \"Gamma\"?");
    EXPECT_FALSE(DeleteHolidays(names, m_sink)); // answered No
    EXPECT_EQ(prompter().texts(), QStringList{question});
    EXPECT_EQ(db().rowCount(QStringLiteral("tHoliday")), 4);
    EXPECT_TRUE(m_sink.views.isEmpty());

    prompter().clear();
    prompter().queueAnswer(PromptAnswer::Yes);
    EXPECT_TRUE(DeleteHolidays(names, m_sink));
    EXPECT_EQ(prompter().texts(), QStringList{question});
    EXPECT_EQ(holidayRows(), QStringList{"3|Beta|0101|0101"});
    // Two names were deleted but the view is shown once, after the last one.
    EXPECT_EQ(m_sink.views, kHolidaysAnew);

    // Yes is queued again so that the refusal can come only from the missing rights and not from
    // the answer.
    processState().editRights = 0;
    prompter().queueAnswer(PromptAnswer::Yes);
    EXPECT_FALSE(DeleteHolidays({QStringLiteral("Beta")}, m_sink));
    // The recorder was not cleared, so the single entry is still the one from the successful
    // delete and the refused one added none.
    EXPECT_EQ(m_sink.views, kHolidaysAnew);
    EXPECT_EQ(holidayRows(), QStringList{"3|Beta|0101|0101"});
}

TEST(SingleCheckedHolidayTest, EditNeedsExactlyOneCheckedHoliday)
{
    ScopedPrompter prompter;
    // None and two checked both give no result, each with its own message; the one checked name
    // comes back without adding a third text.
    EXPECT_FALSE(SingleCheckedHoliday({}));
    EXPECT_FALSE(SingleCheckedHoliday({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(SingleCheckedHoliday({QStringLiteral("A")}), QStringLiteral("A"));
    EXPECT_EQ(prompter->texts(), QStringList({QStringLiteral("No holiday selected."),
                                              QStringLiteral("Check only one")}));
}

// Tests written with TEST_P run only once their suite is instantiated, here for the database
// backends.
VIGILO_BACKENDS(HolidayActionsTest);
