#pragma once

// Report rows held by a test, as a list would give them.

#include "core/reports/ReportRows.h"

#include <QString>

#include <vector>

class ReportTestRows : public ReportRows
{
  public:
    explicit ReportTestRows(std::vector<QStringList> rows) : m_rows(std::move(rows)) {}
    int itemCount() const override { return int(m_rows.size()); }
    const QStringList &rowTexts(int row) const override { return m_rows[std::size_t(row)]; }

  private:
    std::vector<QStringList> m_rows;
};
