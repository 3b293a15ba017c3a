#pragma once

// Where the tree's clicks and context-menu commands go: the main frame's
// view switches and the record dialogs. The core decides what to do (views,
// dialog modes, order); the sink, implemented by the user interface, does
// it. User-interface thread only.

#include "core/tree/PaneView.h"

// The modal dialogs that context-menu commands open. Each reads the dialog
// mode and the clicked node's labels from the process state.
enum class TreeDialog {
    Facility,
    Group,
    User,
    Holiday,
    Lock,
    ZoneGroup,
    LockManagement,
    Schedule,
};

class TreeCommandSink
{
  public:
    virtual ~TreeCommandSink() = default;
    // Replaces the right pane with a fresh view (never called with Unchanged).
    virtual void showView(PaneView view) = 0;
    // Runs the dialog modally.
    virtual void openDialog(TreeDialog dialog) = 0;
};
