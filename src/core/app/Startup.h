#pragma once

// Start-up and shut-down of the program, in their fixed order. The window
// framework calls InitInstance once and, unless start-up was aborted,
// ExitInstance once at the end; it hands in the step that opens the main
// window, so that the order and the messages live here. Everything runs on
// the user-interface thread.

#include <functional>

enum class StartupOutcome {
    Running, // the main window is open: run the event loop, then ExitInstance
    Refused, // another copy runs: exit through ExitInstance without a message
    Failed,  // the database or the main window failed: exit through ExitInstance
    Aborted, // the transport library could not be bound: end at once, status 0
};

// Opens the main window (creating it, logon, placement) and shows it; false
// when the window could not be made or the person declined to log on.
using OpenMainWindow = std::function<bool()>;

StartupOutcome InitInstance(const OpenMainWindow &openMainWindow);

// Releases what start-up acquired, in order: the fingerprint library, the
// transport library, the connection, the database lock. Returns `exitCode`.
int ExitInstance(int exitCode);

// The steps of InitInstance that carry their own logic.
bool AcquireInstanceLock();
// Connects; registers the data source first when none named "AUDIT" exists
// (in the work folder, or the desk's own, see DeskDataSource.h).
// Shows "Can't Set ODBC Entry!" or "Database connection failed!" on failure.
bool ConnectWithDataSourceSetup();
// Shows "FingerPrint Library load fail!!" when the library does not start.
void InitFingerprintLibrary();
