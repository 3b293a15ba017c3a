#pragma once

// The shift-group dialog ("Shift Group"): the users of the clicked group
// node's group (group 0 on the "User & Group Management" node) with tick
// boxes, "All Select" and "All Cancel", and the group to move the ticked
// ones to; OK waits for that group to be chosen. OK moves them through core/records/UserRecords.h (MoveUsers,
// which has the tree rebuilt and the group view shown anew) and closes
// unless "No user selected." keeps it open. User-interface thread only.

#include <QDialog>

class QComboBox;
class ReportList;
class TreeCommandSink;

class ShiftGroupDialog : public QDialog
{
    Q_OBJECT
  public:
    explicit ShiftGroupDialog(TreeCommandSink &sink, QWidget *parent = nullptr);

  private:
    void onOk();

    TreeCommandSink &m_sink;
    QComboBox *m_target;
    ReportList *m_users;
};
