#pragma once

// The user dialog's OK as one operation, so that the dialog and the bulk
// import save a user the same way: the ID check first, then the warnings
// that the administrator may pass (UserSaveWarnings.h), then the save of the
// dialog's kind (AddUser, ModifyUser or ChangeGgmId of UserRecords.h).
// Messages go through the prompter. User-interface thread.

#include "core/records/SaveOutcome.h"
#include "core/records/UserDialogRules.h"
#include "core/records/UserRecord.h"

#include <QString>

class TreeCommandSink;

// Whether a fingerprint user without an enrolled finger is asked about: the
// import's users enrol later, all of them, and so does the first run's
// master user (Add GGM), which is never asked.
enum class EnrolmentWarning { Ask, Skip };

// "ID is mandatory!" or "Wrong ID Length" (Invalid) for the ID text; a
// warning answered No is Invalid too; else the save of the kind with the
// record (its id the text's value). A new ID that is taken is refused by
// the save before any warning. The loaded ID is the one Modify
// GGM changes; the first run's Add GGM shows no view afterwards.
SaveOutcome SaveUser(UserDialogKind kind, const QString &idText, const UserRecord &record,
                     int loadedId, TreeCommandSink *sink,
                     EnrolmentWarning enrolment = EnrolmentWarning::Ask);
