#pragma once

// A fresh, connected database per test for the tree's tests, on SQLite and,
// when the test cluster is announced, on PostgreSQL; with helpers that write
// facility, group, lock and schedule rows on the second connection.

#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class TreeDatabase : public ::testing::TestWithParam<TestBackend>
{
  protected:
    void SetUp() override;
    void TearDown() override;

    TestDatabase &db() { return *m_db; }
    void prepare(const QString &statement);

    void addFacility(const QString &name);
    void addGroup(int id, const QString &name);
    void addLock(int zone, int id, const QString &name);
    // One tGroupSchedule row: membership (daycode 0) or schedule.
    void addScheduleRow(int zone, int group, int user, int daycode = 0);

    ScopedPrompter m_prompter;

  private:
    std::unique_ptr<TestDatabase> m_db;
};

std::string treeBackendName(const ::testing::TestParamInfo<TestBackend> &info);

#define VIGILO_TREE_BACKENDS(suite)                                                                \
    INSTANTIATE_TEST_SUITE_P(Backends, suite,                                                      \
                             ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSQL),      \
                             treeBackendName)
