#pragma once

// The user dialog's OK as one operation, so that the dialog and the bulk
// import save a user the same way: the ID check first, then the save of the
// dialog's kind (AddUser, ModifyUser or ChangeGgmId of UserRecords.h).
// Messages go through the prompter. User-interface thread.

#include "core/records/SaveOutcome.h"
#include "core/records/UserDialogRules.h"
#include "core/records/UserRecord.h"

#include <QString>

class TreeCommandSink;

// "ID is mandatory!" or "Wrong ID Length" (Invalid) for the ID text, else
// the save of the kind with the record (its id the text's value). The
// loaded ID is the one Modify GGM changes; the first run's Add GGM shows no
// view afterwards.
SaveOutcome SaveUser(UserDialogKind kind, const QString &idText, const UserRecord &record,
                     int loadedId, TreeCommandSink *sink);
