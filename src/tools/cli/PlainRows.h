#pragma once

// Rows of texts as a list would hold them: filled by the list helpers or a
// search, read by the reports' CSV writer and the listings.

#include "core/db/ReportSink.h"
#include "core/reports/ReportRows.h"

#include <QStringList>

#include <vector>

class PlainRows : public ReportSink, public ReportRows
{
  public:
    PlainRows() = default;
    explicit PlainRows(std::vector<QStringList> rows) : m_rows(std::move(rows)) {}

    const std::vector<QStringList> &rows() const { return m_rows; }

    int itemCount() const override { return int(m_rows.size()); }
    void insertRow(int index, const QStringList &texts) override
    {
        m_rows.insert(m_rows.begin() + index, texts);
    }
    const QStringList &rowTexts(int row) const override { return m_rows[std::size_t(row)]; }

  private:
    std::vector<QStringList> m_rows;
};
