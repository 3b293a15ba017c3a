/*
 * Owns the state object; a reset assigns over it, so references stay valid.
 */
#include "core/app/ProcessState.h"

namespace {
ProcessState g_state;
}

ProcessState &processState()
{
    return g_state;
}

void resetProcessState()
{
    g_state = ProcessState{};
}
