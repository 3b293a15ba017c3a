#pragma once

// The navigation tree as the rest of the program sees it: the one tree view
// registers itself in the tree state (ProcessState.h) when it is built, and
// any part that changes the records shown in the tree calls RefreshTree().
// User-interface thread only.

class TreeView
{
  public:
    virtual ~TreeView() = default;
    // Deletes every node and builds the tree again from the database.
    virtual void RefreshTree() = 0;
};

// Rebuilds the registered tree view; does nothing while none is registered.
void RefreshTree();
