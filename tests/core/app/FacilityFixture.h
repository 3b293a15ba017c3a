#pragma once

// A fresh, connected database per test (SQLite always; PostgreSQL when the
// test cluster is announced, skipped otherwise) with the scripted prompter,
// for the facility record and the logon sequence. Each test starts with the
// process state as start-up leaves it before the logon: no edit rights, not
// logged on, dialog mode 0.

#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

class FacilityFixture : public ::testing::TestWithParam<TestBackend>
{
  protected:
    void SetUp() override;
    void TearDown() override;

    TestDatabase &db() { return *m_db; }
    // Runs a statement on the second connection; fails the test if it fails.
    void prepare(const QString &statement);
    // tFacility row 1 as "name|pwd", read on the second connection.
    std::optional<QString> facilityRow();
    // The stored pwd of row 1.
    std::string storedPassword();

    ScopedPrompter m_prompter;

  private:
    std::unique_ptr<TestDatabase> m_db;
};

#define VIGILO_INSTANTIATE_FACILITY_BACKENDS(suite)                                                \
    INSTANTIATE_TEST_SUITE_P(Backends, suite,                                                      \
                             ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSQL),      \
                             [](const ::testing::TestParamInfo<TestBackend> &info) {               \
                                 return TestDatabase::backendName(info.param).toStdString();       \
                             })
