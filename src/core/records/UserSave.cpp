#include "core/records/UserSave.h"

#include "core/records/UserIds.h"
#include "core/records/UserRecords.h"

SaveOutcome SaveUser(UserDialogKind kind, const QString &idText, const UserRecord &record,
                     int loadedId, TreeCommandSink *sink)
{
    if (!ValidateUserId(idText))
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
