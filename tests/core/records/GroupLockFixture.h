#pragma once

// A fresh, connected database per test for the group and lock records, on
// SQLite and, when the test cluster is announced, on PostgreSQL; with rows
// written and read on the second connection, a scripted prompter, a sink
// that writes down the view switches and a tree view that counts rebuilds
// (TreeRecorders.h).

#include "TreeRecorders.h"

#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class GroupLockFixture : public ::testing::TestWithParam<TestBackend>
{
  protected:
    void SetUp() override;
    void TearDown() override;

    TestDatabase &db() { return *m_db; }
    void prepare(const QString &statement);
    // Deletes every row of the table.
    void empty(const QString &table);
    // Every row of the query, columns joined with '|', null as "NULL".
    QStringList rows(const QString &query);

    void addGroup(int id, const QString &name);
    void addUser(int id, int group);
    void addLock(int zone, int id, const QString &name);
    void addMembership(int zone, int group, int user);

    ScopedPrompter m_prompter;
    RecordingSink m_sink;
    CountingTreeView m_tree;

  private:
    std::unique_ptr<TestDatabase> m_db;
};

std::string backendName(const ::testing::TestParamInfo<TestBackend> &info);

#define VIGILO_RECORDS_BACKENDS(suite)                                                             \
    INSTANTIATE_TEST_SUITE_P(Backends, suite,                                                      \
                             ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSQL),      \
                             backendName)
