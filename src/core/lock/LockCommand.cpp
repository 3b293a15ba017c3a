#include "core/lock/LockCommand.h"

#include <algorithm>

const LockCommandInfo &lockCommandInfo(LockCommand command)
{
    // Every enumerator is in the table (the tests check it), so the search
    // always finds its entry.
    return *std::ranges::find(kLockCommands, command, &LockCommandInfo::code);
}
