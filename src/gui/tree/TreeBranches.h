#pragma once

// The look of a tree with buttons, lines and lines at the root: dotted lines
// joining each node to its parent and siblings, and a boxed plus or minus on
// every node that has children. Drawn by the tree
// view in its branch area. User-interface thread.

class QModelIndex;
class QPainter;
class QRect;
class QTreeView;

// Draws the branch area of one row.
void DrawTreeBranches(QPainter &painter, const QRect &rect, const QTreeView &view,
                      const QModelIndex &index);
