#pragma once

// Adding users in bulk from comma-separated text in the user list export's
// own columns: a header line naming them ("UserID", "Name", "Group ID",
// "Type", "FP", "Cardnumber", any order, any case, each optional), then one
// user per line. Each row is saved as the user dialog's Add User saves it
// (core/records/UserSave.h: the ID check, the taken-ID check, the insert
// and the group's membership rows), after the checks of the fields that the
// dialog's controls enforce; a row refused by any of them writes nothing.
//
// The fields: an empty UserID takes the ID the dialog would propose, never
// one given to an earlier row; Name is the first name up to its first
// blank and the last name after it, as the export joins them (so an
// exported user comes back with the same names unless the first name holds
// a blank); Group ID 0 (or empty) is the unassigned users, otherwise a
// tGroup row other than the GGM's; Type "FP" (or empty) is a fingerprint
// user, "Card" a card user of group 4 or 5; Cardnumber only for card users.
// FP is not read: fingerprints are enrolled at the desk. New users get the
// dialog's defaults for the rest (matching level 0, no fingerprints).
//
// A dry run makes every check, the taken ID included, and stores nothing.
// User-interface thread: the rows go through the database helpers, and
// each row's messages are taken as its outcome instead of being shown.

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

enum class ImportMode { Store, DryRun };

struct UserImportRow {
    int line = 0;          // the row's line in the text
    std::optional<int> id; // the ID the row was (or would be) stored with
    bool accepted = false; // stored, or in a dry run all checks passed
    QString message;       // why the row was refused
};

struct UserImportResult {
    QString error; // the text could not be read: no row was tried
    int errorLine = 0;
    std::vector<UserImportRow> rows;
};

UserImportResult ImportUsers(QStringView csv, ImportMode mode);
