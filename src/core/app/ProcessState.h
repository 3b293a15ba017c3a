#pragma once

// The program's process-wide state, in one place. The program keeps one
// instance for its whole run; tests reset it between cases. Touched on the
// user-interface thread, except where a member says otherwise.

#include "core/app/StartupState.h"
#include "core/app/SystemSettings.h"
#include "core/app/TransportBinding.h"
#include "core/db/DbConnection.h"
#include "core/lock/LockAreas.h"
#include "core/skin/ImagePaneBuffers.h"
#include "core/tree/TreeState.h"

class Clock;
class Prompter;

struct ProcessState {
    Prompter *prompter = nullptr; // installed by start-up (or a test)
    Clock *clock = nullptr;       // null: the system's local time (see Clock.h)
    SystemSettings settings;
    DbConnection db;              // the one ODBC connection and its state
    int editRights = 0;           // EditRights mask: 1 add, 2 modify, 4 delete
    bool loggedOn = false;        // set by a successful logon, never cleared
    bool narrowPasswordTold = false; // told once how to widen tFacility.pwd
    int dialogMode = 0;           // DialogMode: set right before a record dialog opens
    TransportBinding transport;   // the loaded transport library
    StartupState startup;         // what start-up acquired
    LockAreas lock;               // request and reply areas of the lock command channel
    TreeState tree;               // root label, clicked node, the registered tree view
    ImagePaneBuffers imagePanes;  // the enrolment captures that skin image panes 0 and 1 paint
};

ProcessState &processState();

// Puts every member back to its start value. The caller closes the database
// connection first.
void resetProcessState();
