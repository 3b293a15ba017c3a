/*
 * Runs start-up as a chain of steps that stops at the first one that cannot go on, and releases at
 * exit what the chain acquired. What was acquired is recorded in processState(), and ExitInstance
 * works from that record, so it also copes with a start that stopped half-way. A fingerprint
 * library that fails to start brings a message but does not stop the chain.
 */
#include "core/app/Startup.h"

#include "core/app/DataSourceSetup.h"
#include "core/app/DeskDataSource.h"
#include "core/app/ProcessState.h"
#include "core/app/Prompter.h"
#include "core/app/SystemSettings.h"
#include "core/app/TransportBinding.h"
#include "core/db/DbConnection.h"
#include "fplib/FpLib.h"

#include <memory>

StartupOutcome InitInstance(const OpenMainWindow &openMainWindow)
{
    if (!AcquireInstanceLock())
        return StartupOutcome::Refused;
    CreateDatabaseLock();
    if (!ConnectWithDataSourceSetup())
        return StartupOutcome::Failed;
    // Must come before NormaliseSettings, which does nothing while the state is Unusable.
    SetDbState(DbState::Ok);
    NormaliseSettings();
    InitFingerprintLibrary();
    if (!LoadTransport())
        return StartupOutcome::Aborted;
    return openMainWindow() ? StartupOutcome::Running : StartupOutcome::Failed;
}

int ExitInstance(int exitCode)
{
    StartupState &startup = processState().startup;
    if (startup.fingerprintLibrary) {
        FPMExitLibrary();
        startup.fingerprintLibrary = false;
    }
    UnloadTransport();
    DisconnectDatabase();
    DeleteDatabaseLock();
    return exitCode;
}

bool AcquireInstanceLock()
{
    auto lock = std::make_unique<InstanceLock>(InstanceLock::runtimeFolder());
    // Without a usable runtime folder the copy runs unguarded rather than not at all.
    if (lock->outcome() == InstanceLock::Outcome::HeldElsewhere)
        return false;
    processState().startup.instanceLock = std::move(lock);
    return true;
}

bool ConnectWithDataSourceSetup()
{
    if (ConnectDatabase())
        return true;
    // Set-up is tried for a missing data source and no other failure; ConnectDatabase leaves the
    // kind readable after it fails. With the data source present, a refused login goes straight to
    // the message below.
    if (GetDbKind() == DbKind::NoDataSource) {
        const bool desk = !WorkFolderGiven();
        if (!(desk ? SetupDeskDataSource() : SetupDataSource())) {
            showMessage(QStringLiteral("Can't Set ODBC Entry!"));
            return false;
        }
        if (ConnectDatabase(desk ? DataSourceScope::UserOrSystem : DataSourceScope::System))
            return true;
    }
    showMessage(QStringLiteral("Database connection failed!"));
    return false;
}

void InitFingerprintLibrary()
{
    if (FPMInitLibrary(0) == kFpmOk)
        processState().startup.fingerprintLibrary = true;
    else
        showMessage(QStringLiteral("FingerPrint Library load fail!!"));
}
