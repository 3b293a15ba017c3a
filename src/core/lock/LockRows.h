#pragma once

// The rows of one list of the lock management as the upload, download and
// delete sequences see them: the ticked rows, taken top to bottom (the list
// selects each one and scrolls it into view), their user ID and group, and
// their Status cell; and where the sequence stands after each exchange, so
// that the dialog can show it and repaint. Implemented by the dialog over
// its report lists, by tests over plain rows. User-interface thread only.

#include <QString>

class LockRows
{
  public:
    virtual ~LockRows() = default;

    virtual int rowCount() const = 0;
    virtual int tickedCount() const = 0;
    // The first ticked row at or after start, now selected; -1 for none.
    virtual int nextTicked(int start) = 0;
    // The numbers in the row's UserID and Group cells (the lock list has no
    // Group cell and gives 0).
    virtual int userIdAt(int row) const = 0;
    virtual int groupAt(int row) const = 0;
    virtual void setStatus(int row, const QString &status) = 0;
    virtual void clearStatuses() = 0;

    // After the exchange of the done-th ticked row of total.
    virtual void rowDone(int done, int total) = 0;
    // After the step-th of the settings steps of an upload.
    virtual void settingsStepDone(int step, int steps) = 0;
};
