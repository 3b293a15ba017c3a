#pragma once

// Saving the facility dialog: validation with its messages, the password's
// hash (or the password as typed where the column cannot hold the hash, see
// StoredPassword.h), and the write of the facility record by dialog mode (2 updates the
// row; 1 and 4, the first run, insert it). The stored password is never
// shown again, so in dialog mode 2 leaving both password fields empty keeps
// it. User-interface thread.

#include <QString>

enum class FacilitySaveOutcome {
    Invalid,    // a message was shown; the dialog stays open, nothing written
    Written,    // the record was written; the dialog closes
    NotWritten, // the write failed or was refused; the dialog closes
};

// The facility dialog's OK in the given dialog mode. After a successful
// write outside the first run (mode other than 4) the tree is rebuilt, so
// that its root node shows the new name.
FacilitySaveOutcome SaveFacility(int dialogMode, const QString &name, const QString &password,
                                 const QString &confirm);
