#pragma once

// A fresh, connected database per test for the group and lock records, on
// SQLite and, when the test cluster is announced, on PostgreSQL; with rows
// written and read on the second connection, a scripted prompter, a sink
// that writes down the view switches and a tree view that counts rebuilds
// (TreeRecorders.h).

#include "TreeRecorders.h"

#include "support/DatabaseTest.h"
#include "support/ScriptedPrompter.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class GroupLockFixture : public DatabaseTest
{
  protected:
    void SetUp() override;

    // Deletes every row of the table.
    void empty(const QString &table);
    void addMembership(int zone, int group, int user);

    ScopedPrompter m_prompter;
    RecordingSink m_sink;
    CountingTreeView m_tree;
};
