/*
 * Fills a list with the schedules of one zone and turns a right-clicked row back into a schedule
 * target. The row's texts are the only link between the menu and its command: menuFor stores them,
 * and runCommand decodes type, day code and window from them. The cell texts and the column order
 * must therefore stay decodable.
 */
#include "gui/schedule/CScheduleZone.h"

#include "core/schedule/ScheduleCodes.h"
#include "core/schedule/ScheduleListings.h"
#include "core/schedule/ScheduleModes.h"
#include "core/schedule/ScheduleSaving.h"
#include "gui/ui/ReportList.h"

namespace
{

enum ZoneColumn { TypeColumn, NameColumn, DayColumn, StartColumn, EndColumn };

} // namespace

CScheduleZone::CScheduleZone(TreeCommandSink &sink, QWidget *parent)
    : ScheduleListView(sink, QStringLiteral("scheduleZoneView"), parent)
{
    buildForm(
        {{"Type", 70}, {"Name", 150}, {"Day Code", 150}, {"Start Time", 70}, {"End Time", 70}});
    FillZoneSchedules(*m_list, m_zone);
}

QList<ScheduleListView::Command> CScheduleZone::menuFor(int row, QList<Command> &)
{
    if (row >= 0)
        remember(row);
    // A row of the User type gets only the add command, as does a click beside the rows.
    if (row >= 0 && m_list->text(row, TypeColumn) != ScheduleTypeName(ScheduleType::User))
        return {EditSchedule, AddSchedule, RemoveSchedule};
    return {AddSchedule};
}

void CScheduleZone::runCommand(Command command)
{
    ScheduleTarget target;
    // Adding leaves the target at its defaults: the remembered texts may stem from an earlier
    // click, since menuFor stores nothing when no row is hit.
    if (command == AddSchedule) {
        openDialog(ScheduleMode::AddSchedule, target);
        return;
    }
    const QStringList &texts = remembered();
    target.type = ScheduleTypeCode(texts.value(TypeColumn));
    target.dayCode = DayCodeOfListName(texts.value(DayColumn));
    target.window = WindowOfTimes(texts.value(StartColumn), texts.value(EndColumn));
    openDialog(command == EditSchedule ? ScheduleMode::ModifySchedule
                                       : ScheduleMode::DeleteSchedule,
               target);
}
