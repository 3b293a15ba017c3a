#pragma once

// Carries the tree's clicks and commands out on the main frame: view
// switches go to the frame's Show...View() operations, dialogs open
// modally over the frame. User-interface thread only.

#include "core/tree/TreeCommandSink.h"

class CMainFrame;

class FrameTreeSink : public TreeCommandSink
{
  public:
    explicit FrameTreeSink(CMainFrame &frame) : m_frame(frame) {}

    void showView(PaneView view) override;
    void openDialog(TreeDialog dialog) override;

  private:
    CMainFrame &m_frame;
};
