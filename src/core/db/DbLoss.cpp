/*
 * Holds the first loss reason of the run and calls the handler at that moment; a handler installed
 * later is not called.
 */
#include "core/db/DbLoss.h"

#include "core/app/ProcessState.h"

bool DatabaseLost()
{
    return processState().db.lostReason.has_value();
}

std::string DatabaseLostReason()
{
    return processState().db.lostReason.value_or(std::string());
}

void SetDatabaseLostHandler(std::function<void()> handler)
{
    processState().db.onLost = std::move(handler);
}

void NoteDatabaseLost(const std::string &reason)
{
    DbConnection &db = processState().db;
    if (db.lostReason)
        return;
    // Stored before the handler runs, so DatabaseLost() is already true inside it.
    db.lostReason = reason;
    if (db.onLost)
        db.onLost();
}
