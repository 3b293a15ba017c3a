#pragma once

// Stand-ins for the main frame and the tree in the record tests: a sink
// that writes down the view switches, and a tree view that counts its
// rebuilds.

#include "core/tree/TreeCommandSink.h"
#include "core/tree/TreeView.h"

#include <QList>

class RecordingSink : public TreeCommandSink
{
  public:
    void showView(PaneView view) override { views.append(view); }
    void openDialog(TreeDialog) override {}
    QList<PaneView> views;
};

class CountingTreeView : public TreeView
{
  public:
    void RefreshTree() override { ++refreshes; }
    int refreshes = 0;
};
