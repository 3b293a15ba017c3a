#pragma once

// The process-wide tree state: set by the tree, read by the context-menu
// commands and the record dialogs, which find their record by parsing the
// labels of the clicked node and its parent. After a rebuild the clicked
// labels are stale until the next click. User-interface thread only.

#include "core/tree/NodeLabels.h"

#include <QString>

class TreeView;

struct TreeState {
    TreeView *view = nullptr; // the registered tree view (RefreshTree)
    QString rootLabel;        // the facility name on the root node, at most 20 characters
    NodeLabels clicked;       // the node under the mouse at the last left or right click
};
