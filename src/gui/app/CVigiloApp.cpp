#include "gui/app/CVigiloApp.h"

#include "core/app/ProcessState.h"
#include "core/app/Startup.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/MessageBoxPrompter.h"
#include "gui/app/ProgramPictures.h"
#include "gui/app/PromptLogPrompter.h"
#include "gui/app/TerminationWatcher.h"

#include <QDialog>
#include <QTimer>


namespace
{
// Exit status of a start-up that failed on the database or the main window.
constexpr int kStartupFailed = 1;
} // namespace

CVigiloApp::CVigiloApp(int &argc, char **argv) : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("Keyrune"));
    setApplicationName(QStringLiteral("Vigilo"));
    const QString promptLog = qEnvironmentVariable("VIGILO_PROMPT_LOG");
    if (promptLog.isEmpty())
        m_prompter = std::make_unique<MessageBoxPrompter>([this]() -> QWidget * {
            return m_frame && m_frame->isVisible() ? m_frame.get() : nullptr;
        });
    else
        m_prompter = std::make_unique<PromptLogPrompter>(promptLog);
    processState().prompter = m_prompter.get();
}

CVigiloApp::~CVigiloApp()
{
    finishProgramPictures();
    processState().prompter = nullptr;
}

int CVigiloApp::run()
{
    m_fontWarmUp.start();
    preloadProgramPictures();
    // From here on SIGTERM ends the program through the normal shut-down: it
    // closes whatever window is open, and a start-up that it interrupted does
    // not enter the event loop.
    TerminationWatcher termination;
    bool terminating = false;
    connect(&termination, &TerminationWatcher::terminationRequested, this, [&terminating] {
        terminating = true;
        // A dialog that refuses to be cancelled (the first master user's)
        // ends too: the session is going away.
        QDialog *ended = nullptr;
        while (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            if (dialog == ended)
                break;
            ended = dialog;
            dialog->done(QDialog::Rejected);
        }
        QApplication::closeAllWindows();
    });

    switch (InitInstance([this] { return openMainWindow(); })) {
    case StartupOutcome::Aborted:
        return 0;
    case StartupOutcome::Refused:
        return ExitInstance(0);
    case StartupOutcome::Failed:
        m_frame.reset();
        return ExitInstance(kStartupFailed);
    case StartupOutcome::Running:
        break;
    }

    if (qEnvironmentVariableIntValue("VIGILO_QUIT_AFTER_SHOW") == 1)
        QTimer::singleShot(0, m_frame.get(), &QWidget::close);
    const int status = terminating ? 0 : exec();
    m_frame.reset();
    return ExitInstance(status);
}

bool CVigiloApp::openMainWindow()
{
    m_frame = std::make_unique<CMainFrame>();
    if (m_frame->OnCreate() != 0)
        return false;
    m_frame->show();
    m_frame->repaint();
    return true;
}
