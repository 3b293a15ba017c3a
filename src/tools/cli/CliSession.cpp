/*
 * Sets up the global process state for a command and undoes it in the destructor, which also runs
 * after a failed connect().
 */
#include "tools/cli/CliSession.h"

#include "core/app/ProcessState.h"
#include "core/app/Startup.h"
#include "core/app/SystemSettings.h"
#include "core/app/TransportBinding.h"
#include "core/db/DbConnection.h"
#include "tools/cli/CliPrompter.h"

CliSession::CliSession(CliPrompter &prompter)
{
    processState().prompter = &prompter;
}

CliSession::~CliSession()
{
    // The prompter is cleared last, so it is still set while these three calls run.
    UnloadTransport();
    DisconnectDatabase();
    DeleteDatabaseLock();
    processState().prompter = nullptr;
}

CliExit CliSession::connect()
{
    CreateDatabaseLock();
    if (!ConnectWithDataSourceSetup())
        return CliExit::DatabaseUnusable;
    SetDbState(DbState::Ok);
    NormaliseSettings();
    return CliExit::Done;
}

bool CliSession::loadTransport()
{
    return processState().transport.module != nullptr || LoadTransport();
}
