#pragma once

// A fresh, connected database per test for the user records, on SQLite and,
// when the test cluster is announced, on PostgreSQL; with rows written and
// read on the second connection, a scripted prompter, a sink that writes
// down the view switches and a tree view that counts rebuilds.

#include "TreeRecorders.h"

#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

// Failure messages show texts as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

class UserFixture : public ::testing::TestWithParam<TestBackend>
{
  protected:
    void SetUp() override;
    void TearDown() override;

    void prepare(const QString &statement);
    // "delete from <tableAndCondition>" when it finds rows.
    void remove(const QString &tableAndCondition);
    // Every row of the query, columns joined with '|', null as "NULL".
    QStringList rows(const QString &query);
    QStringList prompts() { return m_prompter->get().texts(); }

    void addGroup(int id, const QString &name);
    // A user row with names "F<id>" and "L<id>" and the access type code.
    void addUser(int id, int group, const QString &validtype = QStringLiteral("1"));
    // A tGroupSchedule row; daycode and stime as SQL literals ("null", "0", "'08001700'").
    void addRow(int zone, int group, int user, int type,
                const QString &daycode = QStringLiteral("null"),
                const QString &stime = QStringLiteral("null"));

    // The user's tUser row ("id|g_id|fname|lname|validtype") and its
    // tGroupSchedule rows ("zid|gid|uid|type|daycode|stime" by zone).
    QStringList userRow(int id);
    QStringList membership(int user);

    std::optional<ScopedPrompter> m_prompter;
    RecordingSink m_sink;
    CountingTreeView m_tree;

  private:
    std::unique_ptr<TestDatabase> m_db;
};

std::string userBackendName(const ::testing::TestParamInfo<TestBackend> &info);

#define VIGILO_USER_BACKENDS(suite)                                                                \
    INSTANTIATE_TEST_SUITE_P(Backends, suite,                                                      \
                             ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSQL),      \
                             userBackendName)
