/*
 * Maps a clicked node to a view by its labels and carries the click out. Both kinds of click first
 * store the labels in the tree state; a right click goes on to the menu and the chosen command,
 * which reads those stored labels.
 */
#include "core/tree/TreeClick.h"

#include "core/app/ProcessState.h"
#include "core/tree/DialogMode.h"
#include "core/tree/TreeCommandSink.h"
#include "core/tree/TreeCommands.h"
#include "core/tree/TreeLabels.h"

PaneView ChooseClickView(const NodeLabels &labels, const QString &rootLabel)
{
    const QString &s = labels.self;
    const QString &p = labels.parent;
    // A click beside every node changes nothing, whatever the root label.
    if (!labels.hit)
        return PaneView::Unchanged;
    if (s == rootLabel)
        return PaneView::Facility;
    if (s == kHolidaysLabel)
        return PaneView::Holidays;
    if (s == kGroupManagementLabel)
        return PaneView::Users;
    if (p == kGroupManagementLabel)
        return PaneView::Groups;
    // Two levels below the root, only nodes under a lock are left, since groups were answered by
    // the rule before.
    if (labels.grandParent == rootLabel)
        return s == kSchedulesLabel ? PaneView::ScheduleZone : PaneView::ScheduleGroups;
    if (p == rootLabel)
        return PaneView::Zone;
    return PaneView::Unchanged;
}

void OnTreeClick(const NodeLabels &labels, TreeCommandSink &sink)
{
    processState().tree.clicked = labels;
    const PaneView view = ChooseClickView(labels, processState().tree.rootLabel);
    // The mode is set before the view is shown, so it is already in place while showView() runs.
    if (view == PaneView::Groups)
        processState().dialogMode = DialogMode::GroupNodeClicked;
    if (view != PaneView::Unchanged)
        sink.showView(view);
}

void OnTreeRightClick(const NodeLabels &labels, TreeCommandSink &sink,
                      const PresentNodeMenu &present)
{
    OnTreeClick(labels, sink);
    const MenuChoice choice = ChooseNodeMenu(labels, processState().tree.rootLabel);
    if (choice.menu == NodeMenu::None)
        return;
    const int command = present(choice);
    // Happens even when no command was chosen, and before the command, whose dialog would
    // otherwise open first.
    if (choice.showGroupsAfter)
        sink.showView(PaneView::Groups);
    if (command != 0)
        RunTreeCommand(command, sink);
}
