#pragma once

// The program's process-wide state, in one place. The program keeps one
// instance for its whole run; tests reset it between cases. Touched on the
// user-interface thread, except where a member says otherwise.

#include "core/app/SystemSettings.h"
#include "core/app/TransportBinding.h"
#include "core/db/DbConnection.h"

class Prompter;

struct ProcessState {
    Prompter *prompter = nullptr; // installed by start-up (or a test)
    SystemSettings settings;
    DbConnection db;              // the one ODBC connection and its state
    int editRights = 0;           // EditRights mask: 1 add, 2 modify, 4 delete
    TransportBinding transport;   // the loaded transport library
};

ProcessState &processState();

// Puts every member back to its start value. The caller closes the database
// connection first.
void resetProcessState();
