#pragma once

// A test over a fresh, connected database from the real schema, on SQLite
// and, when the test cluster is announced, on PostgreSQL: the process state
// is reset around each test, and rows are written and read on the second
// connection. Suites instantiate themselves with VIGILO_BACKENDS(suite).

#include "support/TestDatabase.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class DatabaseTest : public ::testing::TestWithParam<TestBackend>
{
  protected:
    void SetUp() override;
    void TearDown() override;

    TestDatabase &db() { return *m_db; }
    void prepare(const QString &statement);
    // Every row of the query, columns joined with '|', null as "NULL".
    QStringList rows(const QString &query);

    void addGroup(int id, const QString &name);
    // A user row with names "F<id>" and "L<id>" and the access type code.
    void addUser(int id, int group, const QString &validtype = QStringLiteral("1"));
    void addLock(int zone, int id, const QString &name);

  private:
    std::unique_ptr<TestDatabase> m_db;
};

std::string backendName(const ::testing::TestParamInfo<TestBackend> &info);

#define VIGILO_BACKENDS(suite)                                                                     \
    INSTANTIATE_TEST_SUITE_P(Backends, suite,                                                      \
                             ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSQL),      \
                             backendName)
