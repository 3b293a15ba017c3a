#pragma once

// The rows a report is made of, read in display order from the list that
// shows them: the list's row count and one row's cell texts, one per
// column, valid until the rows change. The report lists implement it; tests
// give rows of their own. Read on the user-interface thread.

#include <QStringList>

class ReportRows
{
  public:
    virtual ~ReportRows() = default;
    virtual int itemCount() const = 0;
    virtual const QStringList &rowTexts(int row) const = 0;
};
