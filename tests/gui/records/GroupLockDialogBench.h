#pragma once

// What the group and lock dialog tests stand on: a fresh SQLite database
// per test behind "AUDIT" with the administrator's rights, a scripted
// prompter, the tree's clicked node, a recording sink for the view
// switches and a tree view that counts rebuilds.

#include "core/records/TreeRecorders.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QStringList>

#include <memory>
#include <optional>

class GroupLockDialogBench
{
  public:
    // Call from initTestCase, before any ODBC call of the process.
    static void prepareProcess();

    // A fresh database; false with the reason in error() when it failed.
    bool start();
    void stop();
    const QString &error() const { return m_error; }

    // The clicked node: the given label under the given parent.
    void click(const QString &self, const QString &parent);
    // Runs a statement on the second connection; false when it failed.
    bool exec(const QString &statement);
    // Every row, columns joined with '|', null as "NULL".
    QStringList rows(const QString &query);

    ScriptedPrompter &prompter() { return m_prompter->get(); }
    RecordingSink sink;
    CountingTreeView tree;

  private:
    std::unique_ptr<TestDatabase> m_db;
    std::optional<ScopedPrompter> m_prompter;
    QString m_error;
};

inline const QString kRootLabel = QStringLiteral("Tower");
