#pragma once

// A fresh, connected database per test for the schedule operations, on
// SQLite and, when the test cluster is announced, on PostgreSQL; rows of
// tGroupSchedule are written and read on the second connection.

#include "core/db/ReportSink.h"
#include "core/tree/TreeCommandSink.h"
#include "support/DatabaseTest.h"
#include "support/ScriptedPrompter.h"

#include <QList>
#include <QStringList>

#include <optional>

// The view switches that reach the user interface; no dialog opens here.
class ScheduleViewRecorder : public TreeCommandSink
{
  public:
    void showView(PaneView view) override { views.append(view); }
    void openDialog(TreeDialog) override { ADD_FAILURE() << "no dialog expected"; }
    QList<PaneView> views;
};

// The rows a listing adds, each row's texts joined with '|'.
class RowRecorder : public ReportSink
{
  public:
    int itemCount() const override { return static_cast<int>(rows.size()); }
    void insertRow(int index, const QStringList &texts) override
    {
        rows.insert(index, texts.join(QLatin1Char('|')));
    }
    QStringList rows;
};

class ScheduleDatabase : public DatabaseTest
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // A row of tGroupSchedule; an empty day code or window writes null.
    void addRow(int zone, int group, int user, int type, std::optional<int> dayCode = {},
                const QString &window = {});
    // The group and its users (names "F<id>", "L<id>"), placed in the zone
    // as the group dialog writes it.
    void placeGroup(int zone, int group, QList<int> users);
    // "zid|gid|uid|type|daycode|stime" of every row of the zone, ordered.
    QStringList scheduleRows(int zone = 1);

    ScriptedPrompter &prompter() { return m_prompter->get(); }

  private:
    std::optional<ScopedPrompter> m_prompter; // installed after the state's reset
};
