/*
 * Corrects the finger limit at start-up, which works only once the database state is no longer
 * Unusable.
 */
#include "core/app/SystemSettings.h"

#include "core/app/ProcessState.h"
#include "core/db/DbConnection.h"

void NormaliseSettings()
{
    if (GetDbState() == DbState::Unusable)
        return;
    std::uint8_t &fingers = processState().settings.max_fingers_per_user;
    if (fingers == 0 || fingers > 5)
        fingers = 1;
}
