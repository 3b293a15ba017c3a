#pragma once

// The application object: runs start-up, the event loop and shut-down
// (core/app/Startup.h) and owns the main frame and the message-box prompter.
//
// Test hooks, read from the environment at start:
//   VIGILO_PROMPT_LOG=FILE     no message boxes: each prompt is appended to
//                              FILE and answered (PromptLogPrompter.h)
//   VIGILO_QUIT_AFTER_SHOW=1   the first time the main window is shown and
//                              painted, write "vigilo: main window shown" to
//                              standard error; once start-up is through,
//                              close it, ending the program through the
//                              normal shut-down
// SIGTERM closes every window and ends the program through the normal
// shut-down as well.

#include "gui/app/FontWarmUp.h"

#include <QApplication>

#include <memory>

class CMainFrame;
class Prompter;

class CVigiloApp : public QApplication
{
    Q_OBJECT
  public:
    CVigiloApp(int &argc, char **argv);
    ~CVigiloApp() override;

    // Start-up, event loop, shut-down; returns the process's exit status.
    int run();

  private:
    bool openMainWindow();

    FontWarmUp m_fontWarmUp; // ended before the application object
    std::unique_ptr<Prompter> m_prompter;
    std::unique_ptr<CMainFrame> m_frame;
};
