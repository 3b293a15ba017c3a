#pragma once

// A fresh, connected SQLite database for one widget test of the user
// records, with a scripted prompter, a sink that writes down the view
// switches and a tree view that counts rebuilds; rows are written and read
// on the second connection. Made in a test's init(), dropped in cleanup().

#include "core/records/TreeRecorders.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QStringList>

#include <optional>

class UserGuiDatabase
{
  public:
    UserGuiDatabase();
    ~UserGuiDatabase();

    // Empty when the database is ready, else why not.
    QString error() const;

    bool exec(const QString &statement);
    // Every row of the query, columns joined with '|', null as "NULL".
    QStringList rows(const QString &query);
    bool addUser(int id, int group, const QString &validtype = QStringLiteral("1"));
    bool addGroup(int id, const QString &name);

    ScriptedPrompter &prompter() { return m_prompter->get(); }

    RecordingSink sink;
    CountingTreeView tree;

  private:
    std::optional<ScopedPrompter> m_prompter;
    std::optional<TestDatabase> m_db;
};
