/*
 * Draws single report pages from a plan computed once from the device's pixel size and the number
 * of rows. The constructor derives the title and body fonts from the painter's default font, and
 * the destructor puts that font back. A page is drawn from its number alone, while the caller
 * moves the device to the next page. Painter, list and heading are held by reference and must
 * outlive the object.
 */
#include "gui/reports/ReportPages.h"

#include "core/reports/PrintTexts.h"
#include "gui/ui/ReportList.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace
{

constexpr int kTableColumns = 6;
constexpr int kSingleLine = Qt::TextSingleLine;

// The platform's fixed-pitch face sized to a cell: the pixel size scaled
// until ascent plus descent is the cell's height, the stretch until the
// average character is the cell's width.
QFont cellFont(const FontCell &cell, QPaintDevice *device, bool title)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const int height = std::max(cell.height, 1);
    font.setPixelSize(height);
    const int natural = std::max(QFontMetrics(font, device).height(), 1);
    // Corrects for a face taller than its pixel size: for a cell of 40 with a natural height of
    // 50, 40 * 40 / 50 = 32, which comes out about 40 high.
    font.setPixelSize(std::max(height * height / natural, 1));
    const int average = QFontMetrics(font, device).averageCharWidth();
    // Measured after the height is final, since the width changes with it. An average of 10 for a
    // cell of 8 gives a stretch of 80 percent; the clamp keeps to the range Qt accepts.
    if (average > 0 && cell.averageWidth > 0)
        font.setStretch(std::clamp(100 * cell.averageWidth / average, 1, 4000));
    font.setWeight(title ? QFont::Bold : QFont::Medium);
    font.setUnderline(title);
    return font;
}

} // namespace

ReportPages::ReportPages(QPainter &painter, const ReportList &list, const ReportHeading &heading,
                         const QString &printTime)
    : m_painter(painter), m_list(list), m_heading(heading), m_printTime(printTime),
      m_plan(PlanPages(painter.device()->width(), painter.device()->height(), list.itemCount())),
      m_previousFont(painter.font())
{
    const QFontMetrics metrics = painter.fontMetrics();
    const FontCell printerDefault{metrics.height(), metrics.averageCharWidth()};
    m_titleFont = cellFont(TitleFontCell(printerDefault), painter.device(), true);
    m_bodyFont = cellFont(BodyFontCell(printerDefault), painter.device(), false);
}

ReportPages::~ReportPages()
{
    m_painter.setFont(m_previousFont);
}

void ReportPages::drawPage(int page)
{
    const PagePlan &p = m_plan;
    const int width = p.W - 2 * p.M;

    m_painter.setFont(m_titleFont);
    m_painter.drawText(QRect(p.M, p.T - p.h, width, p.h),
                       Qt::AlignHCenter | Qt::AlignBottom | kSingleLine, m_heading.title);

    m_painter.setFont(m_bodyFont);
    // Starts at p.T, where the title's band ends, so the two lines of the heading do not overlap.
    const QRect band(p.M, p.T, width, p.h);
    if (m_heading.period) {
        m_painter.drawText(band, Qt::AlignLeft | Qt::AlignBottom | kSingleLine, m_printTime);
        m_painter.drawText(band, Qt::AlignRight | Qt::AlignBottom | kSingleLine, *m_heading.period);
    } else {
        m_painter.drawText(band, Qt::AlignRight | Qt::AlignBottom | kSingleLine, m_printTime);
    }

    m_list.PrintPageRows(m_painter, p.W, p.H, p.M, kTableColumns, p.L, p.firstRow(page));

    m_painter.drawText(QRect(0, p.footerTop(), p.W, p.h),
                       Qt::AlignHCenter | Qt::AlignBottom | kSingleLine,
                       PageFooterText(page, p.pages));
}
