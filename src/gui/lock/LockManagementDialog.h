#pragma once

// The lock management dialog: the users the database schedules in the
// clicked lock's zone beside the users stored in the lock, and the actions
// that bring the lock in line (core/lock/LockManagement.h): Get User,
// Upload, Download, Delete, the select buttons and the firmware upgrade.
// The zone comes from the clicked tree node's label when the dialog opens.
// Everything runs on the user-interface thread; while an action's exchanges
// run, the dialog shows "User n of m", repaints between exchanges and keeps
// every action, select button, list and closing disabled, so that no second
// exchange can start; the line clears when the action ends. The lock list
// names each user the database knows, and the server list is read anew after
// a Download. The lists widen to their texts; the dialog may be resized or
// maximised and the lists grow with it. Opened modally; it has no result.

#include <QDialog>

#include <functional>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class ReportList;
class ReportListRows;

class LockManagementDialog : public QDialog
{
    Q_OBJECT
  public:
    explicit LockManagementDialog(QWidget *parent = nullptr);

    int zone() const { return m_zone; }
    ReportList *serverList() const { return m_server; }
    ReportList *lockList() const { return m_lock; }

    void reject() override;

  signals:
    // After each exchange of a row or settings step, once the dialog shows it.
    void progressed(int done, int total);

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void fillServerList();
    void serverRowClicked(int row, bool onCheckBox);
    // Asks the GGM note when a GGM row has just been ticked; Cancel unticks it.
    void serverRowTicked(int row, bool checked);
    void selectAllServer();
    void getUser();
    void upload();
    void download();
    void deleteUsers();
    void updateFirmware();
    // Runs one action's exchanges with the dialog locked against input.
    void work(const std::function<void()> &action);
    void showProgress(const QString &text, int done, int total);
    void clearProgress();
    bool isGgmRow(int row) const;
    ReportListRows rowsOf(ReportList &list, int groupColumn, int statusColumn);

    int m_zone = 0;
    ReportList *m_server = nullptr;
    ReportList *m_lock = nullptr;
    QLineEdit *m_serverCount = nullptr;
    QLineEdit *m_lockCount = nullptr;
    QLabel *m_lockTime = nullptr;
    QProgressBar *m_progress = nullptr;
    QList<QWidget *> m_inputs; // disabled while an action runs
    bool m_working = false;
};
