#pragma once

// The context-menu commands of the tree. Each sets the dialog mode where it
// has one and opens its record dialog through the sink, or switches the
// right pane, or, for "&Remove From Lock", changes the database itself.
// Commands read the clicked node and its parent from the tree state.
// User-interface thread only.

#include "core/tree/PaneView.h"
#include "core/tree/TreeCommandSink.h"

#include <optional>
#include <span>

struct TreeCommandAction {
    int command;
    PaneView viewFirst;            // shown before anything else; Unchanged for none
    std::optional<int> dialogMode; // set before the dialog opens
    std::optional<TreeDialog> dialog;
};

// One action per command id, in id order.
std::span<const TreeCommandAction> TreeCommandActions();

// Runs the command; false for an id that is no tree command.
bool RunTreeCommand(int command, TreeCommandSink &sink);

// Once "Remove the group "<label>" from the lock "<label>"?" is answered
// Yes, deletes the tGroupSchedule rows of the clicked group (two characters
// after the label's first) on the lock above it (four characters after the
// parent label's first), then rebuilds the tree whatever the outcome. No
// changes nothing. True when the statement succeeded.
bool RemoveFromLock();
