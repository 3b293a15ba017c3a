#pragma once

// The "lock ..." commands: Get User, upload, download and delete through
// the lock management's core sequences, the clock, the firmware version and
// the firmware transfer. LOCK is the lock's number, which is also its zone.

#include "tools/cli/CliCommand.h"

#include <vector>

std::vector<CliCommand> lockCommands();
