#pragma once

// The start of each widget test over a database: the process state reset,
// a fresh scripted prompter installed and a fresh database connected with
// every edit right. False, with the reason in the database's error, when
// the database cannot be made or connected.

#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include "core/app/ProcessState.h"

#include <memory>
#include <optional>

inline bool startWidgetTest(std::optional<ScopedPrompter> &prompter,
                            std::unique_ptr<TestDatabase> &db)
{
    resetProcessState();
    prompter.emplace();
    db = std::make_unique<TestDatabase>();
    return db->ready() && db->connect();
}
