#pragma once

// Fixtures of the tests that run against both back ends: a fresh, connected
// database per test (SQLite always; PostgreSQL when the test cluster is
// announced, skipped otherwise), the scripted prompter, and the settings as
// start-up leaves them.

#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class DatabaseFixture : public ::testing::Test
{
  protected:
    // Call from SetUp: skips the test when the back end is not there.
    void startDatabase(TestBackend backend);
    void TearDown() override;

    TestDatabase &db() { return *m_db; }
    // Runs a statement on the second connection and fails the test if it fails.
    void prepare(const QString &statement);

    ScopedPrompter m_prompter;

  private:
    std::unique_ptr<TestDatabase> m_db;
};

class BackendTest : public DatabaseFixture, public ::testing::WithParamInterface<TestBackend>
{
  protected:
    void SetUp() override { startDatabase(GetParam()); }
};

std::string backendTestName(const ::testing::TestParamInfo<TestBackend> &info);

#define VIGILO_BACKENDS ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSQL)
#define VIGILO_INSTANTIATE_BACKENDS(suite)                                                         \
    INSTANTIATE_TEST_SUITE_P(Backends, suite, VIGILO_BACKENDS, backendTestName)
