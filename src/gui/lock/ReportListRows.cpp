/*
 * Gives the core's upload, download and delete sequences access to a visible list, with the list's
 * cells as the only store. Row numbers are the list's own, so its order must not change while a
 * sequence runs.
 */
#include "gui/lock/ReportListRows.h"

#include "core/lock/LockManagement.h"
#include "gui/ui/ReportList.h"

// The list is held by reference and must outlive this object.
ReportListRows::ReportListRows(ReportList &list, Columns columns, Progress progress)
    : m_list(list), m_columns(columns), m_progress(std::move(progress))
{
}

int ReportListRows::rowCount() const
{
    return m_list.itemCount();
}

int ReportListRows::tickedCount() const
{
    int ticked = 0;
    for (int row = 0; row < m_list.itemCount(); ++row)
        ticked += m_list.isChecked(row) ? 1 : 0;
    return ticked;
}

// Only the row in work stays selected: a selection that grew by one row per
// exchange would slow every repaint of a long list.
int ReportListRows::nextTicked(int start)
{
    m_list.clearSelection();
    return m_list.FindNextChecked(start);
}

int ReportListRows::userIdAt(int row) const
{
    // Text that is not a number reads as 0.
    return m_list.text(row, m_columns.userId).toInt();
}

int ReportListRows::groupAt(int row) const
{
    // A negative column is tested first, so a list without groups is never asked for that cell.
    return m_columns.group < 0 ? 0 : m_list.text(row, m_columns.group).toInt();
}

void ReportListRows::setStatus(int row, const QString &status)
{
    m_list.setText(row, m_columns.status, status);
}

void ReportListRows::clearStatuses()
{
    for (int row = 0; row < m_list.itemCount(); ++row)
        m_list.setText(row, m_columns.status, QString());
}

void ReportListRows::rowDone(int done, int total)
{
    // The callback may process window events before it returns, and the sequence goes on only
    // after that.
    m_progress(lockRowProgressText(done, total), done, total);
}

void ReportListRows::settingsStepDone(int step, int steps)
{
    m_progress(lockSettingsProgressText(step, steps), step, steps);
}
