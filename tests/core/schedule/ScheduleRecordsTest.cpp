// The schedule dialog's operations over a real database: the type choices
// across a zone's states, the window encoding and its validation, each
// mode's statement, the refused duplicate, and a user's cycle from
// membership row to schedules and back.

#include "ScheduleDatabase.h"

#include "core/schedule/ScheduleModes.h"
#include "core/schedule/ScheduleRecords.h"
#include "core/schedule/ScheduleSaving.h"

#include <functional>
#include <optional>

namespace
{

// The dialog's day index counts from zero while a row stores it plus one, so kWeekday is written
// as day code 8 and kMonday as 1.
constexpr int kWeekday = 7; // index in the day code list
constexpr int kMonday = 0;

// The row handed over for zone 1.
ScheduleTarget zoneTarget(int type = 0, int dayCode = 0, int zone = 1)
{
    // The group and user keep whatever ScheduleTarget starts them with; user() below fills them in
    // for the user modes.
    ScheduleTarget target;
    target.zone = zone;
    target.type = type;
    target.dayCode = dayCode;
    return target;
}

// The values go into ScheduleForm by position: type, day index, start hour and minute, end hour
// and minute. Swapping two of the numbers still compiles but changes the stored window; 8, 0, 17,
// 30 must come out as 08001730.
ScheduleForm form(const char *type, int dayIndex, int sh, int sm, int eh, int em)
{
    return {QString::fromLatin1(type), dayIndex, sh, sm, eh, em};
}

// Sends each save through the same recorder, so a test can check the outcome, the rows, the
// prompts and the views shown together.
class ScheduleRecordsTest : public ScheduleDatabase
{
  protected:
    SaveOutcome save(int mode, const ScheduleTarget &target, const ScheduleForm &form)
    {
        return SaveSchedule(mode, target, form, m_sink);
    }
    // The zone and the window are fixed, so two calls with the same type and day ask for the same
    // zone, type and day code, which is how the duplicate test gets its clash.
    SaveOutcome addZone(const char *type, int dayIndex = kWeekday)
    {
        return save(ScheduleMode::AddSchedule, zoneTarget(), form(type, dayIndex, 8, 0, 17, 30));
    }
    // Type 10 marks a user's schedule row, against type 4 for the membership in group 4. The day
    // code names the row to change or remove, and 0 stands for the membership row.
    static ScheduleTarget user(int user, int dayCode = 0)
    {
        ScheduleTarget target = zoneTarget(10, dayCode);
        target.group = 4;
        target.user = user;
        return target;
    }

    // Gains one view for each written save; refused and unwritten saves add nothing, which the
    // tests check by the list's length.
    ScheduleViewRecorder m_sink;
};

const QStringList kAllTypes = {"Basic", "Group4", "Group5"};
const QStringList kGroupTypes = {"Group4", "Group5"};

} // namespace

TEST_P(ScheduleRecordsTest, TypeChoicesFollowTheZoneState)
{
    EXPECT_EQ(ScheduleTypeChoices(1), QStringList{"Basic"}); // nothing of groups 4 and 5
    // Group 4 gets a member because a later step gives user 1111 a schedule, which needs the
    // membership row to start from.
    placeGroup(1, 4, {1111});
    placeGroup(1, 5, {});
    struct Step {
        const char *what;
        std::function<void()> change;
        QStringList choices;
    };
    // The steps share one database and run in order, each removal undoing the addition before it,
    // so they can't be reordered or dropped singly. A group or user schedule takes Basic off the
    // list, and a Basic schedule takes the groups off. The removals name day code 8, which is
    // kWeekday plus one.
    const Step steps[] = {
        {"memberships only", [] {}, kAllTypes},
        {"Group4 added", [&] { EXPECT_EQ(addZone("Group4"), SaveOutcome::Written); }, kGroupTypes},
        {"Group4 removed", [] { EXPECT_TRUE(DeleteZoneSchedule(1, 4, 8)); }, kAllTypes},
        {"user schedule added",
         [&] {
             // Goes straight to the record function, so the window is already encoded and 1 is a
             // day code, not a day index.
             EXPECT_EQ(AddUserSchedule(1, 4, 1111, {10, 1, "08001200"}), SaveOutcome::Written);
         },
         kGroupTypes},
        {"user schedule removed", [] { EXPECT_TRUE(RemoveUserSchedule(1, 4, 1111, 1)); },
         kAllTypes},
        {"Basic added", [&] { EXPECT_EQ(addZone("Basic"), SaveOutcome::Written); },
         QStringList{"Basic"}},
        {"Basic removed", [] { EXPECT_TRUE(DeleteZoneSchedule(1, 1, 8)); }, kAllTypes},
    };
    for (const Step &step : steps) {
        step.change();
        EXPECT_EQ(ScheduleTypeChoices(1), step.choices) << step.what;
    }
    EXPECT_TRUE(prompter().prompts().isEmpty());
}

TEST_P(ScheduleRecordsTest, TheWindowIsEncodedAndAStartAfterTheEndIsRefused)
{
    struct Case {
        ScheduleForm form;
        SaveOutcome outcome;
        const char *row; // the Basic row written (zone|gid|uid|type|daycode|stime), or none
    };
    // Day index 12 is stored as 13, and a window whose start equals its end is accepted. One
    // minute past the end is refused, and so is 23:59 to 0:00, since a window can't run over
    // midnight.
    const Case cases[] = {
        {form("Basic", kWeekday, 8, 0, 17, 30), SaveOutcome::Written, "1|1|0|1|8|08001730"},
        {form("Basic", 12, 12, 0, 12, 0), SaveOutcome::Written, "2|1|0|1|13|12001200"},
        {form("Basic", kMonday, 12, 1, 12, 0), SaveOutcome::Invalid, nullptr},
        {form("Basic", kMonday, 23, 59, 0, 0), SaveOutcome::Invalid, nullptr},
    };
    // Each case has a zone of its own, so rows from earlier cases can't clash or show up in the
    // comparison; the second expected row therefore begins with 2.
    int zone = 0;
    for (const Case &c : cases) {
        prompter().clear();
        ++zone;
        EXPECT_EQ(save(ScheduleMode::AddSchedule, zoneTarget(0, 0, zone), c.form), c.outcome);
        EXPECT_EQ(scheduleRows(zone), c.row ? QStringList{c.row} : QStringList{});
        EXPECT_EQ(prompter().texts(),
                  c.row ? QStringList{} : QStringList{"Term addressing is not correct."});
    }
    // Two of the four cases are written, and the refused ones leave the view alone.
    EXPECT_EQ(m_sink.views, QList<PaneView>(2, PaneView::ScheduleZone));
}

TEST_P(ScheduleRecordsTest, ADuplicateKeepsTheDialogAndAnUnplacedGroupWritesNothing)
{
    placeGroup(1, 4, {});
    EXPECT_EQ(addZone("Group4"), SaveOutcome::Written);
    EXPECT_EQ(addZone("Group4"), SaveOutcome::Invalid);
    EXPECT_EQ(prompter().texts(), QStringList{"Already registerd group schedule."});
    // Accepted beside the Group4 schedule, although the type choices above don't offer Basic in
    // that state: the save itself doesn't apply that rule.
    EXPECT_EQ(addZone("Basic"), SaveOutcome::Written);
    EXPECT_EQ(addZone("Basic"), SaveOutcome::Invalid);

    prompter().clear();
    // NotWritten differs from Invalid in that no message appears, hence the cleared prompts before
    // it.
    EXPECT_EQ(addZone("Group5"), SaveOutcome::NotWritten); // group 5 is not in the zone
    EXPECT_TRUE(prompter().prompts().isEmpty());
    // The row with the null day code is the group's placement in the zone; it stays beside the
    // schedule, which is a row of its own.
    EXPECT_EQ(scheduleRows(),
              QStringList({"1|1|0|1|8|08001730", "1|4|0|4|NULL|NULL", "1|4|0|4|8|08001730"}));
    EXPECT_EQ(m_sink.views, QList<PaneView>(2, PaneView::ScheduleZone));
}

TEST_P(ScheduleRecordsTest, ZoneModesChangeOnlyTheRowOfThePreviousTypeAndDay)
{
    placeGroup(1, 4, {});
    placeGroup(1, 5, {});
    addRow(1, 4, 0, 4, 8, "08001730");
    addRow(1, 5, 0, 5, 8, "09001000");
    // Shares type 4 with the first row and differs from it by day, so a statement that matched on
    // type alone would hit both.
    addRow(1, 4, 0, 4, 1, "10001100");
    // The target holds the previous type and day code, which pick the row, and the form holds the
    // new values: day code 8 becomes index 8, stored as 9.
    EXPECT_EQ(save(ScheduleMode::ModifySchedule, zoneTarget(4, 8), form("Group4", 8, 6, 0, 7, 0)),
              SaveOutcome::Written);
    EXPECT_EQ(save(ScheduleMode::DeleteSchedule, zoneTarget(4, 1), form("Group4", 0, 0, 0, 0, 0)),
              SaveOutcome::Written);
    // The Group5 row keeps day code 8 although the change was aimed at that day, and both
    // placement rows survive the deletion.
    EXPECT_EQ(scheduleRows(), QStringList({"1|4|0|4|NULL|NULL", "1|4|0|4|9|06000700",
                                           "1|5|0|5|NULL|NULL", "1|5|0|5|8|09001000"}));
    EXPECT_EQ(m_sink.views, QList<PaneView>(2, PaneView::ScheduleZone));
}

TEST_P(ScheduleRecordsTest, AUserGoesFromMembershipToSchedulesAndBack)
{
    placeGroup(1, 4, {1111, 1112});
    // The second member's membership row, expected unchanged after each step to show that the
    // statements are bound to one user.
    const QString other = QStringLiteral("1|4|1112|4|0|NULL");
    // The first schedule takes the place of the membership row instead of joining it: no type 4
    // row is left for user 1111.
    EXPECT_EQ(save(ScheduleMode::AddUserSchedule, user(1111), form("User", kWeekday, 8, 0, 17, 30)),
              SaveOutcome::Written);
    EXPECT_EQ(scheduleRows(), QStringList({"1|4|0|4|NULL|NULL", "1|4|1111|10|8|08001730", other}));

    // With the membership row gone, a further day is added as a second row.
    EXPECT_EQ(save(ScheduleMode::AddUserSchedule, user(1111), form("User", kMonday, 9, 0, 9, 30)),
              SaveOutcome::Written);
    EXPECT_EQ(save(ScheduleMode::AddUserSchedule, user(1111), form("User", kMonday, 9, 0, 9, 30)),
              SaveOutcome::Invalid);
    EXPECT_EQ(prompter().texts(), QStringList{"Already registerd group schedule."});
    EXPECT_EQ(save(ScheduleMode::ModifyUserSchedule, user(1111, 1), form("User", 6, 7, 0, 8, 0)),
              SaveOutcome::Written);
    EXPECT_EQ(scheduleRows(), QStringList({"1|4|0|4|NULL|NULL", "1|4|1111|10|7|07000800",
                                           "1|4|1111|10|8|08001730", other}));

    // Its day index 0 would mean day code 1, yet the removals below hit days 7 and 8, so the
    // target decides which row goes.
    const ScheduleForm any = form("User", 0, 0, 0, 0, 0);
    EXPECT_EQ(save(ScheduleMode::RemoveUserSchedule, user(1111, 7), any), SaveOutcome::Written);
    EXPECT_EQ(scheduleRows(), QStringList({"1|4|0|4|NULL|NULL", "1|4|1111|10|8|08001730", other}));
    // Removing the last schedule has to bring the membership back, or the user would drop out of
    // the group. The restored row has a window of 0 where the original had null.
    EXPECT_EQ(save(ScheduleMode::RemoveUserSchedule, user(1111, 8), any), SaveOutcome::Written);
    EXPECT_EQ(scheduleRows(), QStringList({"1|4|0|4|NULL|NULL", "1|4|1111|4|0|0", other}));
    // Six saves ran and one was refused, which leaves five views.
    EXPECT_EQ(m_sink.views, QList<PaneView>(5, PaneView::ScheduleGroups));
}

// A change onto a day code that the row's zone schedule or user already has
// is refused by the key like an added duplicate: the message, the dialog
// left open, the rows as they were.
TEST_P(ScheduleRecordsTest, AChangeOntoATakenDayCodeSaysSoAndKeepsTheDialog)
{
    placeGroup(1, 4, {1111, 1112});
    addRow(1, 4, 0, 4, 1, "08001700");
    addRow(1, 4, 0, 4, 8, "09001000");
    // Turns the membership row of user 1111 into a schedule for day 2, so that user holds days 2
    // and 3 without a membership row.
    prepare(QStringLiteral("update tGroupSchedule set type = 10, daycode = 2, stime = '07000800' "
                           "where uid = 1111"));
    addRow(1, 4, 1111, 10, 3, "10001100");
    addRow(1, 4, 1112, 10, 2, "07000800"); // beside its membership row
    const QStringList before = scheduleRows();
    struct Case {
        const char *what;
        int mode;
        ScheduleTarget target;
        ScheduleForm form;
    };
    // Each target names an existing row and each form a day already taken: 8 onto 1 for the zone,
    // 3 onto 2 for user 1111, and 0 onto 2 for user 1112.
    const Case cases[] = {
        {"zone schedule onto Monday", ScheduleMode::ModifySchedule, zoneTarget(4, 8),
         form("Group4", kMonday, 6, 0, 7, 0)},
        {"user schedule onto Tuesday", ScheduleMode::ModifyUserSchedule, user(1111, 3),
         form("User", 1, 6, 0, 7, 0)},
        {"membership row onto Tuesday", ScheduleMode::AddUserSchedule, user(1112),
         form("User", 1, 6, 0, 7, 0)},
    };
    for (const Case &c : cases) {
        prompter().clear();
        EXPECT_EQ(save(c.mode, c.target, c.form), SaveOutcome::Invalid) << c.what;
        EXPECT_EQ(prompter().texts(), QStringList{"Already registerd group schedule."}) << c.what;
        // One snapshot serves all three cases, so a refused save that left a partial change would
        // also fail the cases after it.
        EXPECT_EQ(scheduleRows(), before) << c.what;
    }
    EXPECT_TRUE(m_sink.views.isEmpty());
}

// Membership rows that earlier copies stored with a null day code, alone or
// beside the row of day code 0 or a schedule: the user's first schedule
// takes their place, and the removal of the last one leaves one membership.
TEST_P(ScheduleRecordsTest, OldCopiesWithoutADayCodeCountAsTheMembership)
{
    struct Case {
        const char *what;
        QList<std::optional<int>> dayCodes; // the user's rows before, a schedule for above 0
        int mode;
        // Passed as the target's day code: 0 when adding, the day of the schedule to drop when
        // removing.
        int previousDay;
        QStringList after; // the user's rows
    };
    const QString nullCopy = QStringLiteral("1|4|1111|4|NULL|NULL");
    const QString schedule = QStringLiteral("1|4|1111|10|8|08001730");
    const Case cases[] = {
        {"a copy alone becomes the schedule", {std::nullopt}, ScheduleMode::AddUserSchedule, 0,
         {schedule}},
        {"a copy beside a restored row: one schedule",
         {std::nullopt, 0},
         ScheduleMode::AddUserSchedule,
         0,
         {schedule}},
        {"a copy beside a schedule becomes the second",
         {std::nullopt, 1},
         ScheduleMode::AddUserSchedule,
         0,
         {"1|4|1111|10|1|06000700", schedule}},
        {"the last schedule's removal leaves the copy alone",
         {std::nullopt, 1},
         ScheduleMode::RemoveUserSchedule,
         1,
         {nullCopy}},
    };
    for (const Case &c : cases) {
        // The framework sets the fixture up once for the whole test, so the loop renews it by
        // hand. The framework's own TearDown then closes the last case.
        TearDown(); // a fresh database for each case
        SetUp();
        placeGroup(1, 4, {});
        addUser(1111, 4);
        for (const std::optional<int> &day : c.dayCodes) {
            // A null day code and 0 both count as membership here; they differ in the window,
            // which is null for the old copy and 0 for the restored row.
            if (day.value_or(0) > 0)
                addRow(1, 4, 1111, 10, day, "06000700");
            else
                addRow(1, 4, 1111, 4, day, day ? QStringLiteral("0") : QString());
        }
        EXPECT_EQ(save(c.mode, user(1111, c.previousDay), form("User", kWeekday, 8, 0, 17, 30)),
                  SaveOutcome::Written)
            << c.what;
        QStringList after = scheduleRows();
        // Relies on the row order: the group's row has user 0 and so comes before those of user
        // 1111.
        after.removeFirst(); // the group's own row
        EXPECT_EQ(after, c.after) << c.what;
        EXPECT_TRUE(prompter().prompts().isEmpty()) << c.what;
    }
}

VIGILO_BACKENDS(ScheduleRecordsTest);
