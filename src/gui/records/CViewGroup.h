#pragma once

// The group view: the users of one group (the clicked group node's, or
// group 0 right after an unassigned Add User) in a list with tick boxes,
// with "&Add User", "&Edit User", "&Delete User" and "&Change Group". The
// GGM group's view only edits (as Modify GGM); the unassigned users' view
// does not edit. The buttons act on the ticked rows, or on the highlighted
// rows when none is ticked; Enter or a double click on a row edits its
// user. Each button runs its dialog or core operation; a change
// has the main frame show the view anew through the sink. User-interface
// thread only.

#include "core/records/UserLists.h"
#include "gui/records/UserListView.h"

class TreeCommandSink;

class CViewGroup : public UserListView
{
    Q_OBJECT
  public:
    explicit CViewGroup(TreeCommandSink &sink, QWidget *parent = nullptr);

  private:
    void onAddUser();
    void onEditUser();
    void editUser(int id);
    void onDeleteUser();
    void onChangeGroup();

    TreeCommandSink &m_sink;
    GroupViewSource m_source;
};
