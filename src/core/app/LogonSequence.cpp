/*
 * Probes the database to decide which dialogs a start needs, and checks the password typed at
 * logon. The steps pass their results on through the process state: the dialog mode for the dialog
 * about to open, and the edit rights for the session. The logon step belongs before the facility
 * step; the other way round, a facility record just created would at once call for a logon.
 */
#include "core/app/LogonSequence.h"

#include "core/app/FacilityRecord.h"
#include "core/app/PasswordHash.h"
#include "core/app/ProcessState.h"
#include "core/app/StoredPassword.h"
#include "core/db/EditRights.h"
#include "core/db/TentativeWrite.h"

#include <QtGlobal>

namespace
{

bool grantAllRights()
{
    processState().editRights = EditRights::All;
    return true;
}

SelectResult probeMasterUser()
{
    char fname[TextBufferSize(20)] = {};
    const ColumnDesc columns[] = {{"fname", SQL_C_CHAR, fname, sizeof fname, nullptr}};
    return SelectWhere("tUser", "g_id = 1", columns);
}

} // namespace

bool RunLogonStep(const DialogOpener &openLogonDialog)
{
    if (ProbeFacility() != SelectResult::Row)
        return grantAllRights();
    // An empty opener counts as a cancelled dialog.
    return openLogonDialog && openLogonDialog();
}

bool RunFacilityStep(const DialogOpener &openFacilityDialog)
{
    if (ProbeFacility() != SelectResult::NoRow)
        return grantAllRights();
    // Openers take no argument, so the mode reaches the dialog through the process state and must
    // be set before the call.
    processState().dialogMode = kFirstRunDialogMode;
    return openFacilityDialog && openFacilityDialog();
}

bool RunMasterUserStep(const DialogOpener &openUserDialog)
{
    if (probeMasterUser() != SelectResult::NoRow)
        return grantAllRights();
    processState().dialogMode = kFirstRunDialogMode;
    if (!openUserDialog) {
        qWarning("vigilo: no user dialog to add the first master user with; "
                 "the next start asks again");
        return false;
    }
    return openUserDialog();
}

LogonOutcome CheckLogonPassword(const QString &typed)
{
    FacilityRecord facility;
    if (ReadFacility(&facility) != SelectResult::Row)
        return LogonOutcome::Unreadable;
    const PasswordMatch match = VerifyPassword(facility.pwd, typed);
    // Only No is refused: YesStoredPlain is a full logon too, and is the one match that leads to
    // the upgrade below.
    if (match == PasswordMatch::No)
        return LogonOutcome::Failure;
    processState().loggedOn = true;
    processState().editRights = EditRights::All;
    // With the rights in place the upgrade is not refused. The session does
    // not depend on it: if it fails (a read-only database) the stored
    // password stays as it was, the database stays usable, and the next
    // logon tries again.
    if (match == PasswordMatch::YesStoredPlain && PasswordColumnHoldsHash())
        if (const std::optional<std::string> hash = HashPassword(typed)) {
            // Declared before the update so that it lives until the write is over.
            const TentativeWrite tentative;
            UpdateFacilityPassword(*hash);
        }
    return LogonOutcome::LoggedOn;
}
