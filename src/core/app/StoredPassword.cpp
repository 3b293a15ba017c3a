/*
 * Chooses the form in which a typed password is stored: each call asks the catalog for the
 * column's size, and a size below the hash length gives back the password as typed, with a
 * one-time notice.
 */
#include "core/app/StoredPassword.h"

#include "core/app/PasswordHash.h"
#include "core/app/ProcessState.h"
#include "core/app/Prompter.h"
#include "core/db/ColumnSize.h"

namespace
{

void tellHowToWiden(int size)
{
    bool &told = processState().narrowPasswordTold;
    if (told)
        return;
    // Set before the message is shown, so a call made while it is open does not bring up a second
    // one.
    told = true;
    showMessage(QStringLiteral("The column tFacility.pwd holds only %1 characters, so the facility "
                               "password is kept as typed.\nWiden it with \"vigilo-newdb "
                               "--upgrade\" on this database; from the next logon on the "
                               "password is then kept as a hash.")
                    .arg(size),
                PromptIcon::Information);
}

} // namespace

bool PasswordColumnHoldsHash()
{
    const std::optional<int> size = ReadColumnSize("tFacility", "pwd");
    if (!size || *size >= kStoredPasswordLength)
        return true;
    tellHowToWiden(*size);
    return false;
}

std::optional<std::string> StoredPassword(const QString &typed)
{
    if (!PasswordColumnHoldsHash())
        return typed.toStdString();
    // A failed hash comes back as none and is not replaced by the typed text.
    return HashPassword(typed);
}
