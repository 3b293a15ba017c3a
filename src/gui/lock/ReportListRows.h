#pragma once

// One list of the lock management as the core's sequences see it
// (core/lock/LockRows.h): ticked rows found with FindNextChecked, user ID
// and group read from their cells, statuses written into the Status column.
// The progress after each exchange goes to the dialog's callback with the
// text to show. User-interface thread only.

#include "core/lock/LockRows.h"

#include <functional>

class ReportList;

class ReportListRows : public LockRows
{
  public:
    struct Columns {
        int userId;
        int group; // -1: the list has none
        int status;
    };
    using Progress = std::function<void(const QString &text, int done, int total)>;

    ReportListRows(ReportList &list, Columns columns, Progress progress);

    int rowCount() const override;
    int tickedCount() const override;
    int nextTicked(int start) override;
    int userIdAt(int row) const override;
    int groupAt(int row) const override;
    void setStatus(int row, const QString &status) override;
    void clearStatuses() override;
    void rowDone(int done, int total) override;
    void settingsStepDone(int step, int steps) override;

  private:
    ReportList &m_list;
    Columns m_columns;
    Progress m_progress;
};
