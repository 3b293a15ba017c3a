#pragma once

// A fresh, connected database per test (SQLite always; PostgreSQL when the
// test cluster is announced, skipped otherwise) with the scripted prompter,
// for the facility record and the logon sequence. Each test starts with the
// process state as start-up leaves it before the logon: no edit rights, not
// logged on, dialog mode 0.

#include "support/DatabaseTest.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

class FacilityFixture : public DatabaseTest
{
  protected:
    void SetUp() override;

    // tFacility row 1 as "name|pwd", read on the second connection.
    std::optional<QString> facilityRow();
    // The stored pwd of row 1.
    std::string storedPassword();

    ScopedPrompter m_prompter;
};
