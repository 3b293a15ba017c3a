#pragma once

// A fresh, connected database per test for the holiday operations, on SQLite
// and, when the test cluster is announced, on PostgreSQL; with the holiday
// rows as the second connection reads them.

#include "core/tree/TreeCommandSink.h"
#include "support/DatabaseTest.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

// The view switches that reach the user interface; no dialog opens here.
class ViewRecorder : public TreeCommandSink
{
  public:
    void showView(PaneView view) override { views.append(view); }
    void openDialog(TreeDialog) override { ADD_FAILURE() << "no dialog expected"; }
    QList<PaneView> views;
};

class HolidayDatabase : public DatabaseTest
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Inserts on the second connection; the name must need no quoting.
    void addHoliday(int id, const QString &name, const QString &start = QStringLiteral("0101"),
                    const QString &end = QStringLiteral("0101"));
    // "id|name|start_date|end_date" of every row, by id.
    QStringList holidayRows();

    ScriptedPrompter &prompter() { return m_prompter->get(); }

  private:
    std::optional<ScopedPrompter> m_prompter; // installed after the state's reset
};
