/*
 * Paints a short outlined text on a transparent child laid over an image pane. showMark() stores
 * the text and its verdict, fits and raises the widget and schedules a repaint; clearMark() hides
 * it again.
 */
#include "gui/enrol/PaneMark.h"

#include "gui/skin/SkinFont.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace
{
constexpr int kMarkHeight = 20;
constexpr int kMarkWidth = 10; // average character width
const QColor kAcceptedColour(121, 242, 0);
const QColor kRefusedColour(255, 0, 0);

QFont markFont()
{
    QFont font = skinFont(QStringLiteral("MS UI Gothic"), kMarkHeight, true, false);
    // The nearest installed face has characters of its own width.
    const int average = QFontMetrics(font).averageCharWidth();
    // With an average width of 8 the stretch is 100 * 10 / 8 = 125 percent; a face that reports 0
    // is left alone to avoid dividing by zero.
    if (average > 0)
        font.setStretch(std::clamp(100 * kMarkWidth / average, 1, 4000));
    return font;
}
} // namespace

PaneMark::PaneMark(QWidget *pane) : QWidget(pane), m_font(markFont())
{
    setObjectName(QStringLiteral("paneMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(pane->rect());
    hide();
}

void PaneMark::showMark(const QString &text, bool accepted)
{
    m_text = text;
    m_accepted = accepted;
    // Nothing here follows a resize of the pane, so the size is taken again for each mark.
    setGeometry(parentWidget()->rect());
    show();
    raise();
    update();
}

void PaneMark::clearMark()
{
    m_text.clear();
    hide();
}

void PaneMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // In a pane of 200 by 100 the text's corner is at (75, 40); drawText() expects the baseline,
    // hence the added ascent.
    painter.setFont(m_font);
    // The anchor is the top-left corner of the text.
    const QPoint anchor(width() / 2 - 25, height() / 2 - 10 + QFontMetrics(m_font).ascent());
    painter.setPen(Qt::black);
    for (const QPoint offset : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
        painter.drawText(anchor + offset, m_text);
    painter.setPen(m_accepted ? kAcceptedColour : kRefusedColour);
    painter.drawText(anchor, m_text);
}
