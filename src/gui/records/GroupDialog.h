#pragma once

// The group dialog: "Add Group" offers the numbers 2 to 5 that are free;
// "Modify Group" renames the clicked group, whose number never changes;
// "Delete Group" shows it disabled and deletes it, asking what becomes of
// its users. The mode is the process-wide dialog mode (1, 2, 3) and the
// group the clicked tree node, both read when the dialog is made. OK
// calls one operation of core/records/GroupRecords.h and closes unless a
// message keeps it open. User-interface thread only.

#include <QDialog>

class QComboBox;
class QLineEdit;
class TreeCommandSink;

class GroupDialog : public QDialog
{
    Q_OBJECT
  public:
    explicit GroupDialog(TreeCommandSink &sink, QWidget *parent = nullptr);

  private:
    void loadClickedGroup();
    void onOk();

    TreeCommandSink &m_sink;
    int m_mode;
    int m_group = 0; // the clicked node's number (Modify, Delete)
    QLineEdit *m_name = nullptr;
    QComboBox *m_number = nullptr;
    QLineEdit *m_idText = nullptr;
};
