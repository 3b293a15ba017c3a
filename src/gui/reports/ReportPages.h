#pragma once

// Draws the pages of a printed report on a painter that is active on the
// printer: per page the title, the heading band, one page's table of the
// list's first six columns (ReportList::PrintPageRows) and the footer
// "p / P". Keeps nothing per page, so a print of thousands of pages needs
// no more memory than one. User-interface thread only.

#include "core/reports/PagePlan.h"
#include "gui/reports/ReportHeading.h"

#include <QFont>

class QPainter;
class ReportList;

class ReportPages
{
  public:
    // Takes the fonts' sizes from the painter's current (default) font; the
    // painter has that font back when the pages are done.
    ReportPages(QPainter &painter, const ReportList &list, const ReportHeading &heading,
                const QString &printTime);
    ~ReportPages();
    ReportPages(const ReportPages &) = delete;
    ReportPages &operator=(const ReportPages &) = delete;

    const PagePlan &plan() const { return m_plan; }
    // Draws page p (1-based) on the painter's current page.
    void drawPage(int page);

  private:
    QPainter &m_painter;
    const ReportList &m_list;
    const ReportHeading &m_heading;
    QString m_printTime;
    PagePlan m_plan;
    QFont m_previousFont;
    QFont m_titleFont;
    QFont m_bodyFont;
};
