/*
 * Shifts a view's direct children together, so their distances to each other stay the same.
 */
#include "gui/records/FormFrameLayout.h"

#include <QWidget>

#include <algorithm>

namespace
{

constexpr int kFrameTop = 70;

} // namespace

void centreOnFrame(QWidget &view, const QWidget &frame)
{
    // A frame 400 wide in a view of 1000 gets 300; in a view of 300 it gets 0.
    const int left = std::max(0, (view.width() - frame.width()) / 2);
    const QPoint offset(left - frame.x(), kFrameTop - frame.y());
    if (offset.isNull())
        return;
    for (QWidget *child : view.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->move(child->pos() + offset);
}
