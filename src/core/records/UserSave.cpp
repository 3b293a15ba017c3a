/*
 * Takes a user's save through three stages: the ID text, the warnings, and the write that belongs
 * to the kind. An Invalid from the first two means nothing was written. The adding kinds accept a
 * null sink; the modifying kinds dereference it.
 */
#include "core/records/UserSave.h"

#include "core/records/UserIds.h"
#include "core/records/UserRecords.h"
#include "core/records/UserSaveWarnings.h"
#include "core/records/UserTable.h"

namespace
{

bool adds(UserDialogKind kind)
{
    return kind == UserDialogKind::AddUser || kind == UserDialogKind::AddUnassignedUser ||
           kind == UserDialogKind::AddGgm;
}

} // namespace

SaveOutcome SaveUser(UserDialogKind kind, const QString &idText, const UserRecord &record,
                     int loadedId, TreeCommandSink *sink, EnrolmentWarning enrolment)
{
    if (!ValidateUserId(idText))
        return SaveOutcome::Invalid;
    const bool newId = adds(kind) || (kind == UserDialogKind::ModifyGgm && record.id != loadedId);
    // A taken ID skips the questions; the save below looks it up again, shows the message and
    // returns Invalid.
    const bool taken = newId && FindUser(record.id) == SelectResult::Row;
    // The first run's master user cannot be cancelled and is enrolled once
    // the program runs: it is not asked about its fingers.
    const bool askEnrolment = enrolment == EnrolmentWarning::Ask && kind != UserDialogKind::AddGgm;
    // Under a new GGM ID the old row still holds the card, so loadedId is passed to keep it from
    // counting as another holder.
    if (!taken && !PassUserSaveWarnings(record, kind == UserDialogKind::ModifyGgm ? loadedId : 0,
                                        askEnrolment))
        return SaveOutcome::Invalid;
    switch (kind) {
    case UserDialogKind::AddUser:
    case UserDialogKind::AddUnassignedUser:
        return AddUser(record, sink);
    case UserDialogKind::AddGgm:
        return AddUser(record, nullptr);
    case UserDialogKind::ModifyUser:
        return ModifyUser(record, *sink);
    case UserDialogKind::ModifyGgm:
        return ChangeGgmId(record, loadedId, *sink);
    }
    return SaveOutcome::NotWritten;
}
