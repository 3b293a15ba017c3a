#pragma once

// The logon dialog ("GGM Log On"): the administrator types the facility
// password; OK checks it (core/app/LogonSequence.h) and closes the dialog
// once logged on, or says "Log on Failure" and stays open for another try.
// Cancel closes it, and the caller ends the program. Topmost while open.
// User-interface thread.

#include <QDialog>

class QLineEdit;

class LogonDialog : public QDialog
{
    Q_OBJECT
  public:
    explicit LogonDialog(QWidget *parent = nullptr);

  private:
    void onOk();

    QLineEdit *m_password = nullptr;
    QLineEdit *m_status = nullptr;
};
