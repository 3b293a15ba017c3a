/*
 * Tests one right in the mask and shows the refusal message when it is missing.
 */
#include "core/db/EditRights.h"

#include "core/app/ProcessState.h"
#include "core/app/Prompter.h"

bool CheckEditRight(EditKind kind)
{
    // Delete is 3, so 1 << 2 gives 4, which is EditRights::Delete.
    const int bit = 1 << (static_cast<int>(kind) - 1);
    if (processState().editRights & bit)
        return true;
    showMessage(QStringLiteral("You don't have authority on add/modify/delete!!!"));
    return false;
}
