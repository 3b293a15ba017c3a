#pragma once

// The all-users view: every user whose group has a tGroup row, with its
// group, in a list with full-row selection and no tick boxes, and the
// number of users listed. Saving the list as a file and printing it come
// with the user list reports; the import button is made hidden and never
// shown. User-interface thread only.

#include "gui/records/UserListView.h"

class CViewUsers : public UserListView
{
    Q_OBJECT
  public:
    explicit CViewUsers(QWidget *parent = nullptr);
};
