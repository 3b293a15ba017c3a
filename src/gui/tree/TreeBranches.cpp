/*
 * Paints one row's branch area from back to front: the ancestors' passing lines, the row's own
 * dotted lines, then the button over their crossing. The columns are measured from the right edge
 * of the area, one indentation per level.
 */
#include "gui/tree/TreeBranches.h"

#include <QPainter>
#include <QTreeView>

#include <vector>

namespace
{

const QColor kLineColour(0xa0, 0xa0, 0xa0);
const QColor kButtonColour(0x80, 0x80, 0x80);
constexpr int kButtonSize = 9;

bool hasNextSibling(const QModelIndex &index)
{
    return index.sibling(index.row() + 1, 0).isValid();
}

void dottedVertical(QPainter &painter, int x, int top, int bottom)
{
    // Starts on an even coordinate, so top 21 begins at 22. The dots of adjoining rows thus keep
    // one rhythm and join into a single line.
    for (int y = top + (top & 1); y <= bottom; y += 2)
        painter.drawPoint(x, y);
}

void dottedHorizontal(QPainter &painter, int left, int right, int y)
{
    for (int x = left + (left & 1); x <= right; x += 2)
        painter.drawPoint(x, y);
}

void drawButton(QPainter &painter, int x, int y, bool expanded)
{
    // The outline of drawRect() reaches one pixel beyond the given size, hence the minus one: for
    // x 20 it runs from 16 to 24, nine pixels.
    const QRect box(x - kButtonSize / 2, y - kButtonSize / 2, kButtonSize - 1, kButtonSize - 1);
    painter.setPen(kButtonColour);
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setPen(Qt::black);
    painter.drawLine(box.left() + 2, y, box.right() - 2, y);
    if (!expanded)
        painter.drawLine(x, box.top() + 2, x, box.bottom() - 2);
}

} // namespace

void DrawTreeBranches(QPainter &painter, const QRect &rect, const QTreeView &view,
                      const QModelIndex &index)
{
    std::vector<QModelIndex> ancestors;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        ancestors.push_back(up);
    const int indent = view.indentation();
    const int middle = rect.top() + rect.height() / 2;
    // The row's own column is the rightmost; each ancestor's lies one further left.
    auto columnCentre = [&](int levelsUp) {
        // With a right edge of 59 and an indentation of 20, the row's own column is centred at 50
        // and its parent's at 30.
        return rect.right() + 1 - indent * levelsUp - indent / 2;
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(kLineColour);
    // The lines of the ancestors that have siblings below them pass through.
    for (std::size_t level = 0; level < ancestors.size(); ++level)
        if (hasNextSibling(ancestors[level]))
            dottedVertical(painter, columnCentre(static_cast<int>(level) + 1), rect.top(),
                           rect.bottom());

    const int x = columnCentre(0);
    // Nothing lies above the first top-level row, so its line starts at the middle, just as a last
    // sibling's line ends there.
    const bool firstAtRoot = ancestors.empty() && index.row() == 0;
    dottedVertical(painter, x, firstAtRoot ? middle : rect.top(),
                   hasNextSibling(index) ? rect.bottom() : middle);
    dottedHorizontal(painter, x, rect.right(), middle);
    if (view.model()->hasChildren(index))
        drawButton(painter, x, middle, view.isExpanded(index));
    painter.restore();
}
