/*
 * Runs context-menu commands from a table. RunTreeCommand() finds the row for an id and performs
 * its parts in a fixed order: view, dialog mode, dialog. Removing a group from a lock has no such
 * parts and goes to RemoveFromLock(), which works on the labels stored by the last click.
 */
#include "core/tree/TreeCommands.h"

#include "core/app/Confirmation.h"
#include "core/app/ProcessState.h"
#include "core/db/DbHelpers.h"
#include "core/tree/DialogMode.h"
#include "core/tree/NodeMenus.h"
#include "core/tree/TreeLabels.h"
#include "core/tree/TreeView.h"

#include <algorithm>
#include <string>

namespace
{

namespace cmd = TreeCommand;
constexpr PaneView kNone = PaneView::Unchanged;

// An empty mode leaves the process-wide dialog mode as it was, which differs from setting it to 0.
const TreeCommandAction kActions[] = {
    {cmd::AddHoliday, PaneView::Holidays, DialogMode::Add, TreeDialog::Holiday},
    {cmd::AddGroup, kNone, DialogMode::Add, TreeDialog::Group},
    {cmd::DeleteGroup, kNone, DialogMode::Delete, TreeDialog::Group},
    {cmd::AddUser, kNone, DialogMode::Add, TreeDialog::User},
    {cmd::NewLock, kNone, DialogMode::Add, TreeDialog::Lock},
    {cmd::EditLock, kNone, DialogMode::Modify, TreeDialog::Lock},
    {cmd::DeleteLock, kNone, DialogMode::Delete, TreeDialog::Lock},
    {cmd::AddGroupToLock, kNone, std::nullopt, TreeDialog::ZoneGroup},
    {cmd::RemoveFromLock, kNone, std::nullopt, std::nullopt},
    {cmd::EditGroup, kNone, DialogMode::Modify, TreeDialog::Group},
    {cmd::AddUnassignedUser, kNone, DialogMode::AddUnassignedUser, TreeDialog::User},
    {cmd::EditFacility, kNone, DialogMode::Modify, TreeDialog::Facility},
    {cmd::LockManagement, kNone, std::nullopt, TreeDialog::LockManagement},
    {cmd::LockAuditTrail, PaneView::AuditTrail, std::nullopt, std::nullopt},
    {cmd::AddSchedule, kNone, DialogMode::Add, TreeDialog::Schedule},
};

} // namespace

std::span<const TreeCommandAction> TreeCommandActions()
{
    return kActions;
}

bool RunTreeCommand(int command, TreeCommandSink &sink)
{
    const auto *action = std::find_if(std::begin(kActions), std::end(kActions),
                                      [command](const auto &a) { return a.command == command; });
    if (action == std::end(kActions))
        return false;
    if (action->viewFirst != PaneView::Unchanged)
        sink.showView(action->viewFirst);
    // Has to precede openDialog(), which is modal and whose dialog reads the mode. AddHoliday, for
    // example, shows the Holidays view, sets mode 1, then opens the dialog.
    if (action->dialogMode)
        processState().dialogMode = *action->dialogMode;
    if (action->dialog)
        sink.openDialog(*action->dialog);
    if (command == TreeCommand::RemoveFromLock)
        RemoveFromLock();
    return true;
}

bool RemoveFromLock()
{
    const NodeLabels &clicked = processState().tree.clicked;
    // Both labels go in through one arg() call, so a "%2" inside a group name is not taken for a
    // placeholder.
    if (!Confirm(QStringLiteral("Remove the group \"%1\" from the lock \"%2\"?")
                     .arg(clicked.self, clicked.parent)))
        return false;
    // Only parsed integers enter the statement, not label text: "[03] Staff" under "[0012]  Door"
    // gives zid = 12 and gid = 3.
    const std::string statement =
        "delete from tGroupSchedule where zid = " + std::to_string(LockNumberOf(clicked.parent)) +
        " and gid = " + std::to_string(GroupNumberOf(clicked.self));
    const bool removed = ExecuteStatement(statement);
    // The result is kept first, so the return value reports the delete and not the rebuild.
    RefreshTree();
    return removed;
}
