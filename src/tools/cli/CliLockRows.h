#pragma once

// The rows of one list of the lock management as the command line keeps
// them: filled from the server list query (UserID, Name, Group) or from the
// IDs the lock holds, ticked by the command's arguments, their Status set
// by the core's upload, download and delete sequences. Progress goes to the
// progress line.

#include "core/db/ReportSink.h"
#include "core/lock/LockRows.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class CliLockRows : public LockRows, public ReportSink
{
  public:
    struct Row {
        QStringList texts; // UserID, Name, Group as listed; UserID alone for the lock's
        bool ticked = false;
        QString status;
    };

    // The lock's own list: one row per ID.
    void addLockIds(const QStringList &ids);
    const std::vector<Row> &rows() const { return m_rows; }
    // The row of the user; -1 when none.
    int find(int userId) const;
    void tick(int row, bool ticked) { m_rows[std::size_t(row)].ticked = ticked; }
    void tickAll();

    // "%04d STATUS" of each ticked row that has a status, in row order.
    QStringList statusLines() const;
    // The same as {"id", "status"} objects.
    QJsonArray statusJson() const;
    // Whether a ticked row's status is not `done` (a row left without one
    // counts as failed).
    bool anyFailed(const QString &done) const;

    int itemCount() const override { return int(m_rows.size()); }
    void insertRow(int index, const QStringList &texts) override;

    int rowCount() const override { return itemCount(); }
    int tickedCount() const override;
    int nextTicked(int start) override;
    int userIdAt(int row) const override;
    int groupAt(int row) const override;
    void setStatus(int row, const QString &status) override;
    void clearStatuses() override;
    void rowDone(int done, int total) override;
    void settingsStepDone(int step, int steps) override;

  private:
    std::vector<Row> m_rows;
};
