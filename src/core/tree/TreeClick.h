#pragma once

// What a click on the tree does. A left click records the node under the
// mouse as the clicked node and shows its view; a right click does the same,
// then offers the node's context menu and runs the chosen command. The view
// and the menu are chosen by the node's labels (first rule that fits, exact
// comparison). User-interface thread only.

#include "core/tree/NodeLabels.h"
#include "core/tree/NodeMenus.h"
#include "core/tree/PaneView.h"

#include <QString>

#include <functional>

class TreeCommandSink;

// The view a click shows; Unchanged for a click beside every node.
PaneView ChooseClickView(const NodeLabels &labels, const QString &rootLabel);

// Records the clicked node's labels in the tree state and shows the chosen
// view; a group node sets dialog mode 9 first.
void OnTreeClick(const NodeLabels &labels, TreeCommandSink &sink);

// Shows a menu and returns the chosen command id, 0 when none was chosen.
using PresentNodeMenu = std::function<int(const MenuChoice &choice)>;

// OnTreeClick, then the node's menu through present; on a group node the
// Groups view is shown again after the menu closes; then the chosen command
// runs (RunTreeCommand), as a command posted by the menu would.
void OnTreeRightClick(const NodeLabels &labels, TreeCommandSink &sink,
                      const PresentNodeMenu &present);
