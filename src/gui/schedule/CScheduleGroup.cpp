/*
 * Lists the schedules of the clicked group and turns menu commands into calls of the schedule
 * dialog. Building the menu remembers the row it was opened for, and running a command reads those
 * remembered texts, not the list, so the menu step has to come first. The group number is fixed at
 * construction.
 */
#include "gui/schedule/CScheduleGroup.h"

#include "core/app/ProcessState.h"
#include "core/schedule/ScheduleCodes.h"
#include "core/schedule/ScheduleListings.h"
#include "core/schedule/ScheduleModes.h"
#include "core/schedule/ScheduleSaving.h"
#include "core/tree/TreeLabels.h"
#include "gui/ui/ReportList.h"

#include <QLabel>

namespace
{

// The order must match the columns passed to buildForm, since these values index both the list's
// columns and the remembered texts.
enum GroupColumn { IdColumn, NameColumn, TypeColumn, DayColumn, StartColumn, EndColumn };

} // namespace

CScheduleGroup::CScheduleGroup(TreeCommandSink &sink, QWidget *parent)
    : ScheduleListView(sink, QStringLiteral("scheduleGroupsView"), parent),
      m_group(GroupNumberOf(processState().tree.clicked.self))
{
    auto *heading = new QLabel(processState().tree.clicked.self);
    heading->setObjectName(QStringLiteral("headingLabel"));
    buildForm({{"User ID", 70},
               {"Name", 150},
               {"Type", 70},
               {"Day Code", 70},
               {"Start Time", 70},
               {"End Time", 70}},
              heading);
    FillGroupSchedules(*m_list, m_zone, m_group);
}

QList<ScheduleListView::Command> CScheduleGroup::menuFor(int row, QList<Command> &disabled)
{
    // A negative row means that no row was hit; its texts then stay empty.
    const QString type = row >= 0 ? m_list->text(row, TypeColumn) : QString();
    const QString day = row >= 0 ? m_list->text(row, DayColumn) : QString();
    switch (GroupScheduleMenuFor(m_zone, m_group, row >= 0, type, day)) {
    case GroupScheduleMenu::None:
        return {};
    case GroupScheduleMenu::AddOnly:
        remember(row);
        return {AddSchedule};
    case GroupScheduleMenu::FullNoRemove:
        // Remove stays in the menu but is also reported as disabled; the rest is shared with the
        // full menu.
        disabled.append(RemoveSchedule);
        [[fallthrough]];
    case GroupScheduleMenu::Full:
        remember(row);
        return {EditSchedule, AddSchedule, RemoveSchedule};
    }
    return {};
}

void CScheduleGroup::runCommand(Command command)
{
    const QStringList &texts = remembered();
    // A missing entry reads as an empty string, so having nothing remembered also counts as blank.
    // Only Add can go on without a schedule.
    const bool blank = texts.value(TypeColumn).isEmpty() && texts.value(DayColumn).isEmpty();
    if (command != AddSchedule && blank)
        return;
    ScheduleTarget target;
    target.group = m_group;
    target.user = texts.value(IdColumn).toInt();
    target.userName = texts.value(NameColumn);
    target.type = ScheduleType::User;
    target.dayCode = DayCodeOfListName(texts.value(DayColumn));
    // Without a day there are no times to convert, and the target keeps its default window.
    if (!texts.value(DayColumn).isEmpty())
        target.window = WindowOfTimes(texts.value(StartColumn), texts.value(EndColumn));
    // Any command other than Add or Edit ends up as Remove.
    const int mode = command == AddSchedule    ? ScheduleMode::AddUserSchedule
                     : command == EditSchedule ? ScheduleMode::ModifyUserSchedule
                                               : ScheduleMode::RemoveUserSchedule;
    openDialog(mode, target);
}
