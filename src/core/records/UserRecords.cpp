/*
 * Runs the writes that create, change, delete and move users, with the membership rows following
 * the user row: they are touched after the user row's own statement has succeeded. Checks come
 * first and return before anything is written. The result of the write to the user row then goes
 * through finished(), which turns it into the outcome and shows the groups again on success.
 */
#include "core/records/UserRecords.h"

#include "core/app/Prompter.h"
#include "core/db/DbHelpers.h"
#include "core/records/RecordMessages.h"
#include "core/records/UserMembership.h"
#include "core/records/UserTable.h"
#include "core/tree/TreeCommandSink.h"
#include "core/tree/TreeView.h"

namespace
{

constexpr int kGgmGroup = 1;

const QString kNoUserSelected = QStringLiteral("No user selected.");

// Shows the group view anew after a change that succeeded.
SaveOutcome finished(bool written, TreeCommandSink *sink)
{
    if (!written)
        return SaveOutcome::NotWritten;
    if (sink)
        sink->showView(PaneView::Groups);
    return SaveOutcome::Written;
}

// The check of the add modes and of a GGM's new ID.
bool idIsTaken(int id)
{
    // Any result but a found row counts as free, a failed lookup included; the insert that follows
    // then decides the outcome.
    if (FindUser(id) != SelectResult::Row)
        return false;
    showMessage(kAlreadyRegistered);
    return true;
}

bool noUserChosen(const std::vector<int> &ids)
{
    if (!ids.empty())
        return false;
    showMessage(kNoUserSelected);
    return true;
}

// A user already in the group stays as it is: rebuilding its rows would
// drop its own schedules.
bool mayJoin(int id, int group)
{
    const std::optional<UserAccess> access = ReadUserAccess(id);
    if (!access || access->group == group)
        return false;
    // A card user ("2") may go to group 5 but not to group 3; a user with "1" may go to either.
    return CardAccessAllowed(group) || access->validtype == kFingerprintAccess;
}

} // namespace

SaveOutcome AddUser(const UserRecord &record, TreeCommandSink *sink)
{
    if (idIsTaken(record.id))
        return SaveOutcome::Invalid;
    const bool inserted = InsertUserRow(record);
    // Groups 0 and 1 get no copies here: 0 is the unassigned users, and a GGM's rows are copied in
    // ChangeGgmId from the old ID.
    if (inserted && record.g_id > kGgmGroup)
        CopyGroupMembership(record.g_id, record.id);
    return finished(inserted, sink);
}

SaveOutcome ModifyUser(const UserRecord &record, TreeCommandSink &sink)
{
    return finished(UpdateUserRow(record), &sink);
}

SaveOutcome ChangeGgmId(const UserRecord &record, int oldId, TreeCommandSink &sink)
{
    if (record.id == oldId)
        return ModifyUser(record, sink);
    if (idIsTaken(record.id))
        return SaveOutcome::Invalid;
    UserRecord renamed = record;
    renamed.g_id = kGgmGroup;
    const bool inserted = InsertUserRow(renamed);
    // Memberships only for a row that exists; the old ID keeps its own for
    // as long as its row stays.
    if (inserted) {
        // Copied before the deletes below, because the rows of the old ID are the source.
        CopyGgmMembership(renamed.id, oldId);
        if (DeleteByInt("tUser", "id", oldId))
            DeleteByInt("tGroupSchedule", "uid", oldId);
    }
    return finished(inserted, &sink);
}

SaveOutcome DeleteUsers(const std::vector<int> &ids, TreeCommandSink &sink)
{
    if (noUserChosen(ids))
        return SaveOutcome::Invalid;
    if (showMessage(QStringLiteral("Do you really want to delete?"), PromptIcon::Warning,
                    PromptButtons::YesNo) != PromptAnswer::Yes)
        return SaveOutcome::NotWritten;
    bool lastDeleted = false;
    for (const int id : ids) {
        lastDeleted = DeleteByInt("tUser", "id", id);
        if (lastDeleted)
            DeleteMembershipRows(id);
    }
    return finished(lastDeleted, &sink);
}

SaveOutcome MoveUsers(const std::vector<int> &ids, int group, TreeCommandSink &sink)
{
    if (noUserChosen(ids))
        return SaveOutcome::Invalid;
    bool lastUpdated = false;
    for (const int id : ids) {
        // A skipped user leaves lastUpdated alone: with 7 moved and 8 passed over, the outcome is
        // still Written.
        if (!mayJoin(id, group))
            continue;
        lastUpdated = UpdateUserGroup(id, group);
        if (lastUpdated) {
            // Deleted first, since the delete goes by uid alone and would take the fresh copies
            // too.
            DeleteMembershipRows(id);
            CopyGroupMembership(group, id);
        }
    }
    if (lastUpdated)
        RefreshTree();
    return finished(lastUpdated, &sink);
}

std::optional<int> SingleCheckedUser(const std::vector<int> &ids)
{
    if (noUserChosen(ids))
        return std::nullopt;
    if (ids.size() > 1) {
        showMessage(QStringLiteral("Check only one"));
        return std::nullopt;
    }
    return ids.front();
}
