#pragma once

// The emulator's command line: where it listens, where its state lives, what
// it seeds and which faults it shows. Read once at start, on the main thread.

#include "locksim/FaultSwitches.h"

#include <QCoreApplication>
#include <QString>

namespace locksim
{

struct LockSimOptions {
    QString linkPath;
    QString statePath;
    int seedAudit = 0;
    FaultSwitches faults;
};

// Reads the options of the running application; prints the help or a usage
// error and ends the process where the command line asks for it.
LockSimOptions parseOptions(const QCoreApplication &app);

} // namespace locksim
