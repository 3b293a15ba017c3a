/*
 * Validates the dialog's fields and only then prepares the password and writes the record, so
 * invalid input costs no hashing and changes nothing.
 */
#include "core/app/FacilitySave.h"

#include "core/app/FacilityRecord.h"
#include "core/app/LogonSequence.h"
#include "core/app/Prompter.h"
#include "core/app/StoredPassword.h"
#include "core/tree/DialogMode.h"
#include "core/tree/TreeView.h"

#include <optional>
#include <string>

namespace
{

bool write(int dialogMode, const QString &name, const QString &password)
{
    const bool modify = dialogMode == DialogMode::Modify;
    // Only an existing row has a password to keep; in the inserting modes an empty one goes on to
    // StoredPassword like any other.
    if (modify && password.isEmpty())
        return UpdateFacility(name, nullptr);
    // Without a value to store nothing is written, not even the name, and the caller reports
    // NotWritten.
    const std::optional<std::string> stored = StoredPassword(password);
    if (!stored)
        return false;
    return modify ? UpdateFacility(name, &*stored) : InsertFacility(name, *stored);
}

} // namespace

FacilitySaveOutcome SaveFacility(int dialogMode, const QString &name, const QString &password,
                                 const QString &confirm)
{
    if (name.isEmpty()) {
        showMessage(QStringLiteral("Name is mandatory!"));
        return FacilitySaveOutcome::Invalid;
    }
    if (password != confirm) {
        showMessage(QStringLiteral("Password Checking Error!"));
        return FacilitySaveOutcome::Invalid;
    }
    if (!write(dialogMode, name, password))
        return FacilitySaveOutcome::NotWritten;
    if (dialogMode != kFirstRunDialogMode)
        RefreshTree();
    return FacilitySaveOutcome::Written;
}
