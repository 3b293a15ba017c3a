#pragma once

// The facility dialog: the facility's name and the administrator password
// with its confirmation. "Create Facility" in dialog modes 1 and 4 (the
// first run), "Modify Facility" in dialog mode 2 ("&Edit Facility"); the
// mode is the process-wide dialog mode when the dialog is made. The stored
// password is never shown: both password fields open empty, and in mode 2
// leaving them empty keeps it. OK saves through core/app/FacilitySave.h and
// closes unless a message keeps it open; Cancel only closes it (the
// first-run sequence ends the program then). User-interface thread.

#include <QDialog>

class QLineEdit;

class FacilityDialog : public QDialog
{
    Q_OBJECT
  public:
    explicit FacilityDialog(QWidget *parent = nullptr);

  private:
    void onOk();

    int m_mode;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_confirm = nullptr;
};
