#pragma once

// The program's only top-level window: the banner at the top, the status bar
// at the bottom and between them a fixed split, the navigation tree on the
// left and one form view on the right. The right pane is replaced whole by
// the view switches, which the tree, the dialogs and the views call; each
// switch builds a fresh view. The window opens at 1024 x 767 and may be
// resized down to that size or maximised; its placement is saved on exit
// and restored at the next start. Ctrl+Q closes it. User-interface thread
// only.

#include "gui/tree/FrameTreeSink.h"

#include <QMainWindow>

class CLeftView;
class QDialog;
class QSplitter;

class CMainFrame : public QMainWindow
{
    Q_OBJECT
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 767;
    static constexpr int kTreeWidth = 230;

    CMainFrame();
    ~CMainFrame() override;

    // Runs the logon sequence, building the panes, the banner and the
    // status bar once the logon has passed; restores the saved placement
    // and sets the caption. Returns 0, or -1 when start-up must not go on.
    int OnCreate();

    void ShowFacilityView();
    void ShowHolidaysView();
    void ShowGroupsView();
    void ShowUsersView();
    void ShowZoneView();
    void ShowAuditTrailView();
    void ShowScheduleGroupsView();
    void ShowScheduleZoneView();

    CLeftView *leftView() const { return m_leftView; }
    QWidget *rightView() const;

    // "About Vigilo" (F1, or "&About Vigilo..." in the banner's menu).
    void OnAppAbout();

  protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void createShell();
    void OnCreateClient();
    void showShell();
    void showView(QWidget *view);
    void applySavedPlacement();
    void addHelpEntry(QWidget *banner);
    void addQuitKey();
    void keepNormalRect();
    // Opens a dialog of the first-run sequence; the tree is rebuilt after
    // it, so that it shows what the dialog created.
    bool runFirstRunDialog(QDialog &&dialog);
    // Once the database is lost: the one message, then the tree and the
    // right pane show that the data is not available.
    void OnDatabaseLost();
    void showDatabaseLost();

    QSplitter *m_splitter = nullptr;
    CLeftView *m_leftView = nullptr;
    bool m_announced = false;
    QRect m_normalRect;              // where the window stands when neither maximised nor minimised
    FrameTreeSink m_treeSink{*this}; // where the tree's clicks and commands go
};
