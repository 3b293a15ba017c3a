#include "gui/app/CMainFrame.h"

#include "core/app/LogonSequence.h"
#include "core/app/Prompter.h"
#include "core/app/WindowPlacement.h"
#include "core/db/DbLoss.h"
#include "gui/app/AboutDialog.h"
#include "gui/app/CBannerBar.h"
#include "gui/app/CViewMain.h"
#include "gui/app/CViewUnavailable.h"
#include "gui/app/FacilityDialog.h"
#include "gui/app/LogonDialog.h"
#include "gui/app/MainStatusBar.h"
#include "gui/lock/CViewAudit.h"
#include "gui/lock/CViewZone.h"
#include "gui/records/CViewGroup.h"
#include "gui/records/CViewHoliday.h"
#include "gui/records/CViewUsers.h"
#include "gui/records/UserDialog.h"
#include "gui/schedule/CScheduleGroup.h"
#include "gui/schedule/CScheduleZone.h"
#include "gui/tree/CLeftView.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QSplitter>
#include <QSplitterHandle>
#include <QVBoxLayout>

#include <cstdio>

CMainFrame::CMainFrame()
{
    setObjectName(QStringLiteral("mainFrame"));
    // No menu bar; never smaller than the size it opens at.
    setMinimumSize(kWidth, kHeight);
    move(0, 0);
    resize(kWidth, kHeight);
    keepNormalRect();
    addQuitKey();
    // The handler runs inside the failing helper: the message waits until
    // control is back in the event loop.
    SetDatabaseLostHandler([this] {
        QMetaObject::invokeMethod(this, &CMainFrame::OnDatabaseLost, Qt::QueuedConnection);
    });
}

CMainFrame::~CMainFrame()
{
    SetDatabaseLostHandler({});
}

int CMainFrame::OnCreate()
{
    // The first-run and logon sequence; the frame shows after each step that
    // succeeds. Cancelling the logon or the facility's creation ends start-up.
    // Nothing of the panes serves the logon dialog, so they are built once
    // it has been passed.
    if (!RunLogonStep([this] { return LogonDialog(this).exec() == QDialog::Accepted; }))
        return -1;
    createShell();
    showShell();
    // The tree was built when the frame first showed, before the facility
    // existed.
    if (!RunFacilityStep([this] { return runFirstRunDialog(FacilityDialog(this)); }))
        return -1;
    showShell();
    // Without a master user the user dialog opens in its Add GGM mode.
    if (RunMasterUserStep([this] { return runFirstRunDialog(UserDialog(m_treeSink, {}, this)); }))
        showShell();

    applySavedPlacement();
    setWindowTitle(QStringLiteral("Keyrune"));
    return 0;
}

void CMainFrame::createShell()
{
    OnCreateClient();

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *banner = new CBannerBar(client);
    addHelpEntry(banner);
    layout->addWidget(banner);
    layout->addWidget(m_splitter, 1);
    setCentralWidget(client);

    setStatusBar(new MainStatusBar(this));
}

// Under the test hook VIGILO_QUIT_AFTER_SHOW=1 the first showing is
// announced on standard error, so that a test or benchmark can tell when
// the window stood on the screen.
void CMainFrame::showShell()
{
    show();
    if (m_announced || qEnvironmentVariableIntValue("VIGILO_QUIT_AFTER_SHOW") != 1)
        return;
    m_announced = true;
    repaint();
    std::fputs("vigilo: main window shown\n", stderr);
    std::fflush(stderr);
}

bool CMainFrame::runFirstRunDialog(QDialog &&dialog)
{
    const bool accepted = dialog.exec() == QDialog::Accepted;
    m_leftView->RefreshTree();
    return accepted;
}

void CMainFrame::addHelpEntry(QWidget *banner)
{
    auto *about = new QAction(QStringLiteral("&About Vigilo..."), this);
    about->setObjectName(QStringLiteral("aboutAction"));
    about->setShortcut(QKeySequence(Qt::Key_F1));
    about->setShortcutContext(Qt::WindowShortcut);
    connect(about, &QAction::triggered, this, &CMainFrame::OnAppAbout);
    addAction(about);
    banner->addAction(about);
    banner->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void CMainFrame::addQuitKey()
{
    auto *quit = new QAction(QStringLiteral("&Quit"), this);
    quit->setObjectName(QStringLiteral("quitAction"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::WindowShortcut);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    addAction(quit);
}

void CMainFrame::OnAppAbout()
{
    AboutDialog(this).exec();
}

void CMainFrame::OnDatabaseLost()
{
    showMessage(QStringLiteral("The database can no longer be used:\n%1\n\nRestart Vigilo when "
                               "the database is back.")
                    .arg(QString::fromStdString(DatabaseLostReason())));
    showDatabaseLost();
}

// A view that a dialog still works for stays until the dialog is done.
void CMainFrame::showDatabaseLost()
{
    if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
        connect(dialog, &QDialog::finished, this, &CMainFrame::showDatabaseLost,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    m_leftView->RefreshTree();
    showView(new CViewUnavailable);
}

void CMainFrame::OnCreateClient()
{
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setChildrenCollapsible(false);
    m_leftView = new CLeftView(m_splitter);
    m_leftView->setCommandSink(&m_treeSink);
    m_leftView->setFixedWidth(kTreeWidth);
    m_splitter->addWidget(m_leftView);
    m_splitter->addWidget(new CViewMain(m_splitter));
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({kTreeWidth, 300});
    // The split is fixed: the bar between the panes takes no mouse input.
    QSplitterHandle *bar = m_splitter->handle(1);
    bar->setEnabled(false);
    bar->setCursor(Qt::ArrowCursor);
}

QWidget *CMainFrame::rightView() const
{
    return m_splitter ? m_splitter->widget(1) : nullptr;
}

// The replaced view is deleted once control is back in the event loop: a
// view may switch the pane from one of its own handlers.
// Once the database is lost no view shows the helpers' empty answers.
void CMainFrame::showView(QWidget *view)
{
    if (DatabaseLost() && !qobject_cast<CViewUnavailable *>(view)) {
        delete view;
        view = new CViewUnavailable;
    }
    if (QWidget *old = m_splitter->replaceWidget(1, view))
        old->deleteLater();
}

void CMainFrame::ShowFacilityView()
{
    showView(new CViewMain);
}

void CMainFrame::ShowHolidaysView()
{
    showView(new CViewHoliday(m_treeSink));
}

void CMainFrame::ShowGroupsView()
{
    showView(new CViewGroup(m_treeSink));
}

void CMainFrame::ShowUsersView()
{
    showView(new CViewUsers);
}

void CMainFrame::ShowZoneView()
{
    showView(new CViewZone);
}

void CMainFrame::ShowAuditTrailView()
{
    showView(new CViewAudit);
}

void CMainFrame::ShowScheduleGroupsView()
{
    showView(new CScheduleGroup(m_treeSink));
}

void CMainFrame::ShowScheduleZoneView()
{
    showView(new CScheduleZone(m_treeSink));
}

// A saved size below the smallest one is taken at the smallest.
void CMainFrame::applySavedPlacement()
{
    const std::optional<WindowPlacement> placement = readSavedPlacement();
    if (!placement)
        return;
    move(placement->normalRect.topLeft());
    resize(placement->normalRect.size().expandedTo(minimumSize()));
    setWindowState(placement->maximised() ? Qt::WindowMaximized : Qt::WindowNoState);
}

// A frame closed before its panes were built (the logon refused) has no
// placement of its own to keep.
void CMainFrame::closeEvent(QCloseEvent *event)
{
    if (m_splitter) {
        WindowPlacement placement;
        placement.normalRect = m_normalRect;
        if (isMaximized())
            placement.showCommand = WindowPlacement::kShowMaximised;
        else if (isMinimized())
            placement.showCommand = WindowPlacement::kShowMinimised;
        writeSavedPlacement(placement);
    }
    QMainWindow::closeEvent(event);
}

void CMainFrame::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    keepNormalRect();
}

void CMainFrame::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    keepNormalRect();
}

// The position is the frame's, as move() takes it.
void CMainFrame::keepNormalRect()
{
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        m_normalRect = QRect(pos(), size());
}
