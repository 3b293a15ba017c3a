#pragma once

// A fresh, connected database per test for the user records, on SQLite and,
// when the test cluster is announced, on PostgreSQL; with rows written and
// read on the second connection, a scripted prompter, a sink that writes
// down the view switches and a tree view that counts rebuilds.

#include "TreeRecorders.h"

#include "support/DatabaseTest.h"
#include "support/QtPrinting.h"
#include "support/ScriptedPrompter.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

class UserFixture : public DatabaseTest
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // "delete from <tableAndCondition>" when it finds rows.
    void remove(const QString &tableAndCondition);
    QStringList prompts() { return m_prompter->get().texts(); }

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
};
