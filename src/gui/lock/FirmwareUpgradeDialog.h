#pragma once

// The firmware upgrade dialog: reads the lock's firmware version and sends a
// chosen file to the lock block by block (core/lock/FirmwareUpgrade.h). The
// transfer runs on the user-interface thread; between blocks the dialog
// repaints and shows the block count, while every button, "Stop" included,
// and closing stay disabled: a transfer once started runs to its end. "Stop"
// only enables "Download" again. Opened modally; it has no result.

#include <QDialog>

#include <memory>

class FirmwareFileChooser;
class QLabel;
class QLineEdit;
class QPushButton;

class FirmwareUpgradeDialog : public QDialog
{
    Q_OBJECT
  public:
    explicit FirmwareUpgradeDialog(QWidget *parent = nullptr);
    // Tests pass a chooser that answers without a window.
    explicit FirmwareUpgradeDialog(std::unique_ptr<FirmwareFileChooser> chooser,
                                   QWidget *parent = nullptr);
    ~FirmwareUpgradeDialog() override;

    void reject() override;

  signals:
    // After each block the lock took, once the dialog shows the new count.
    void blockSent(int sent, int total);

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void find();
    void checkVersion();
    void download();
    void stop();
    void setTransferring(bool transferring);

    std::unique_ptr<FirmwareFileChooser> m_chooser;
    QLineEdit *m_path = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_find = nullptr;
    QPushButton *m_checkVersion = nullptr;
    QPushButton *m_download = nullptr;
    QPushButton *m_stop = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_transferring = false;
};
