#pragma once

// The lock dialog: "Add Lock" proposes a free lock ID and adds the lock
// under the clicked node's parent zone; "Modify Lock" changes the clicked
// lock's name, location and notes; "Delete Lock" deletes it, its settings
// and its schedules, with OK as the confirmation. The mode is the
// process-wide dialog mode (1, 2, 3) and the lock the clicked tree node,
// both read when the dialog is made. OK calls one operation of
// core/records/LockRecords.h and closes unless a message keeps it open.
// User-interface thread only.

#include <QDialog>

class IdLineEdit;
class QLineEdit;
class QPlainTextEdit;
class TreeCommandSink;
struct LockRecord;

class LockDialog : public QDialog
{
    Q_OBJECT
  public:
    explicit LockDialog(TreeCommandSink &sink, QWidget *parent = nullptr);

  private:
    void loadClickedLock();
    LockRecord collect() const;
    void limitNotes();
    void onOk();

    TreeCommandSink &m_sink;
    int m_mode;
    int m_lock = 0; // the clicked node's number (Modify, Delete)
    IdLineEdit *m_id = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_location = nullptr;
    QPlainTextEdit *m_notes = nullptr;
};
