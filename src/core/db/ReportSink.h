#pragma once

// Where the report list helpers put their rows: one row per result row,
// inserted at the index equal to the current item count. The first text is
// the item text, the others the texts of report columns 1, 2, and so on.
// The program's report lists implement it; tests record the rows.

#include <QStringList>

class ReportSink
{
  public:
    virtual ~ReportSink() = default;
    virtual int itemCount() const = 0;
    virtual void insertRow(int index, const QStringList &texts) = 0;
};
