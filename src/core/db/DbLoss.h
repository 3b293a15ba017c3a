#pragma once

// The moment the database can no longer be used. The first statement whose
// outcome turns the database state Unusable (a server that went away, a
// read-only or full database file) leaves its driver's text here, and the
// one handler that the main window installs is told, once per run. From
// then on views show that the data is not available instead of what the
// disabled helpers return (no rows, counts of 0). User-interface thread.

#include <functional>
#include <string>

// Whether the database state has turned Unusable during this run.
bool DatabaseLost();
// The driver's SQLSTATE and text of the statement that lost it; empty
// while it is not lost.
std::string DatabaseLostReason();

// Installs the handler that is told of the loss (an empty one removes
// it). It runs inside the helper whose statement failed, holding the
// database lock: it must only schedule what it does.
void SetDatabaseLostHandler(std::function<void()> handler);

// Records the loss with the statement's text; does nothing once lost.
void NoteDatabaseLost(const std::string &reason);
