/*
 * Each draw function paints one image in a 16 by 16 coordinate space; drawn() runs it on a
 * transparent pixmap and wraps the result in an icon. The constructor does this once for each
 * image, and icon() afterwards only looks the result up. The person and the padlock are shared
 * pieces, placed by their arguments, so that the lock group image can combine them.
 */
#include "gui/tree/TreeImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace
{

const QColor kOutline(0x3c, 0x46, 0x55);

void drawFacility(QPainter &p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(0x6f, 0x8f, 0xb8));
    // Half coordinates centre the one-pixel outline on a pixel; on whole ones, antialiasing would
    // blur it over two.
    p.drawRect(QRectF(2.5, 3.5, 11, 11));
    p.setBrush(QColor(0x4a, 0x64, 0x86));
    p.drawRect(QRectF(1.5, 1.5, 13, 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xe0, 0x8a));
    // Puts the windows at x 4, 7 and 10 and at y 5 and 8, each two pixels square.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            p.drawRect(QRectF(4 + column * 3, 5 + row * 3, 2, 2));
    p.setBrush(kOutline);
    p.drawRect(QRectF(7, 11, 2, 4));
}

void drawHolidays(QPainter &p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd0, 0x3a, 0x2f));
    p.drawRect(QRectF(2, 3, 12, 3));
    p.setBrush(kOutline);
    p.drawRect(QRectF(4, 1, 1, 3));
    p.drawRect(QRectF(11, 1, 1, 3));
    p.setBrush(QColor(0x9a, 0xa4, 0xb0));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            p.drawRect(QRectF(3 + column * 3, 7 + row * 2.5, 2, 1.5));
    p.setBrush(QColor(0xd0, 0x3a, 0x2f));
    // Paints over one cell of the grid above, row 1 and column 2: x is 3 + 2 * 3 = 9 and y is 7 +
    // 2.5 = 9.5.
    p.drawRect(QRectF(9, 9.5, 2, 1.5));
}

// Head and shoulders with the head's centre at (x, y).
void drawPerson(QPainter &p, qreal x, qreal y, const QColor &colour)
{
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    p.drawEllipse(QPointF(x, y), 2.5, 2.5);
    QPainterPath shoulders;
    shoulders.moveTo(x - 5, y + 9);
    // The curve only approaches its control points: it peaks at y + 4.875, clear of the head,
    // which ends at y + 2.5.
    shoulders.cubicTo(x - 5, y + 3.5, x + 5, y + 3.5, x + 5, y + 9);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
}

void drawGroupManagement(QPainter &p)
{
    // The person behind comes first, so that the one in front overlaps it.
    drawPerson(p, 10.5, 3.5, QColor(0x8c, 0xa3, 0xbf));
    drawPerson(p, 5.5, 5.5, QColor(0x2f, 0x6f, 0xc4));
}

void drawGroup(QPainter &p)
{
    drawPerson(p, 8, 4.5, QColor(0x2f, 0x8f, 0xa8));
}

void drawSchedules(QPainter &p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.setPen(QPen(QColor(0x9a, 0xa4, 0xb0), 1));
    for (const QPointF &tick : {QPointF(8, 3), QPointF(13, 8), QPointF(8, 13), QPointF(3, 8)})
        p.drawPoint(tick);
    p.setPen(QPen(kOutline, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(8, 4.5));
    p.setPen(QPen(QColor(0xd0, 0x3a, 0x2f), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(11, 10));
}

// A padlock in the rectangle's lower part, its shackle above.
void drawPadlock(QPainter &p, const QRectF &box)
{
    // All measures scale with the box. For drawLock(), 12 by 15 from y 0.5, the body starts at
    // 7.25 and the shackle is 2 wide; for the 7 by 9 box of drawLockGroup() it is 11.05 and about
    // 1.2.
    const qreal bodyTop = box.top() + box.height() * 0.45;
    p.setPen(QPen(QColor(0x70, 0x78, 0x84), box.width() / 6));
    p.setBrush(Qt::NoBrush);
    const qreal inset = box.width() * 0.22;
    // Angles count in sixteenths of a degree, so this is the upper half of the ellipse, from the
    // right over the top to the left.
    p.drawArc(
        QRectF(box.left() + inset, box.top() + 0.5, box.width() - 2 * inset, box.height() * 0.6), 0,
        180 * 16);
    // The shackle's legs go down to the body, which is painted afterwards and covers their ends.
    p.drawLine(QPointF(box.left() + inset, box.top() + box.height() * 0.3),
               QPointF(box.left() + inset, bodyTop));
    p.drawLine(QPointF(box.right() - inset, box.top() + box.height() * 0.3),
               QPointF(box.right() - inset, bodyTop));
    p.setPen(QPen(QColor(0x8a, 0x62, 0x10), 1));
    p.setBrush(QColor(0xe3, 0xae, 0x2a));
    p.drawRoundedRect(
        QRectF(box.left() + 0.5, bodyTop, box.width() - 1, box.bottom() - bodyTop - 0.5), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5a, 0x3e, 0x08));
    const QPointF hole(box.center().x(), bodyTop + (box.bottom() - bodyTop) * 0.42);
    p.drawEllipse(hole, box.width() / 12 + 0.4, box.width() / 12 + 0.4);
}

void drawLock(QPainter &p)
{
    drawPadlock(p, QRectF(2, 0.5, 12, 15));
}

void drawLockGroup(QPainter &p)
{
    drawPerson(p, 6.5, 4, QColor(0x3a, 0x9a, 0x52));
    drawPadlock(p, QRectF(9, 7, 7, 9));
}

QIcon drawn(const std::function<void(QPainter &)> &draw)
{
    QPixmap pixmap(TreeImages::kSize, TreeImages::kSize);
    // A new pixmap has undefined content until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    // Painting must be finished before the icon takes the pixmap.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

// Pixmaps need a running QGuiApplication, so no TreeImages may be created before it.
TreeImages::TreeImages()
{
    m_icons.emplace(TreeImage::Facility, drawn(drawFacility));
    m_icons.emplace(TreeImage::Holidays, drawn(drawHolidays));
    m_icons.emplace(TreeImage::GroupManagement, drawn(drawGroupManagement));
    m_icons.emplace(TreeImage::Group, drawn(drawGroup));
    m_icons.emplace(TreeImage::Schedules, drawn(drawSchedules));
    m_icons.emplace(TreeImage::Lock, drawn(drawLock));
    m_icons.emplace(TreeImage::LockGroup, drawn(drawLockGroup));
}

QIcon TreeImages::icon(TreeImage image) const
{
    const auto found = m_icons.find(image);
    // An image without an entry gives a null icon, and its node then shows only the label.
    return found == m_icons.end() ? QIcon() : found->second;
}
