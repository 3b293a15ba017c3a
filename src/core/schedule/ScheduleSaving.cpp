/*
 * Carries out the dialog's OK: the two times are compared first, then the form becomes a
 * ScheduleRow, and write hands it to the record operation of the mode. An inverted window returns
 * Invalid before the database is touched. The view is shown anew after Written alone.
 */
#include "core/schedule/ScheduleSaving.h"

#include "core/app/Prompter.h"
#include "core/schedule/ScheduleCodes.h"
#include "core/schedule/ScheduleModes.h"
#include "core/schedule/ScheduleRecords.h"
#include "core/tree/TreeCommandSink.h"

namespace
{

constexpr int kAllDays = 13;

// Deletions report a bare bool, so their failure is NotWritten, not Invalid.
SaveOutcome outcomeOf(bool written)
{
    return written ? SaveOutcome::Written : SaveOutcome::NotWritten;
}

SaveOutcome write(int mode, const ScheduleTarget &target, const ScheduleRow &row)
{
    // The previous row is looked up by this code: a target with day code 0 addresses the row of
    // day code 13.
    const int previousDay = ShownDayCode(target);
    switch (mode) {
    case ScheduleMode::ModifySchedule:
        return ModifyZoneSchedule(target.zone, target.type, previousDay, row);
    case ScheduleMode::DeleteSchedule:
        return outcomeOf(DeleteZoneSchedule(target.zone, target.type, previousDay));
    case ScheduleMode::AddUserSchedule:
        return AddUserSchedule(target.zone, target.group, target.user, row);
    case ScheduleMode::ModifyUserSchedule:
        return ModifyUserSchedule(target.zone, target.group, target.user, previousDay, row);
    case ScheduleMode::RemoveUserSchedule:
        return outcomeOf(RemoveUserSchedule(target.zone, target.group, target.user, previousDay));
    default:
        // AddSchedule has no case of its own and lands here.
        return AddZoneSchedule(target.zone, row);
    }
}

} // namespace

int ShownDayCode(const ScheduleTarget &target)
{
    return target.dayCode <= 0 ? kAllDays : target.dayCode;
}

SaveOutcome SaveSchedule(int mode, const ScheduleTarget &target, const ScheduleForm &form,
                         TreeCommandSink &sink)
{
    // Hour times 100 plus minute keeps clock order: 9:05 gives 905, 17:30 gives 1730.
    const int start = form.startHour * 100 + form.startMinute;
    const int end = form.endHour * 100 + form.endMinute;
    if (start > end) {
        showMessage(QStringLiteral("Term addressing is not correct."));
        return SaveOutcome::Invalid;
    }
    // List indexes start at 0 and day codes at 1, so index 12 becomes 13.
    const ScheduleRow row{
        ScheduleTypeCode(form.typeName), form.dayIndex + 1,
        WindowText(form.startHour, form.startMinute, form.endHour, form.endMinute)};
    const SaveOutcome outcome = write(mode, target, row);
    if (outcome == SaveOutcome::Written)
        sink.showView(ScheduleMode::IsUserMode(mode) ? PaneView::ScheduleGroups
                                                     : PaneView::ScheduleZone);
    return outcome;
}
