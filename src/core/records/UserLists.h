#pragma once

// What the user lists on screen show: the queries of the group view, the
// all-users view and the shift-group dialog, and which group the group view
// and the shift-group dialog work on, read from the tree's clicked node and
// the dialog mode. User-interface thread (reads the process state).

#include <QString>

#include <string>

// The eight columns of FillUserList for the users of one group, joined with
// that group's tGroup row, ordered by ID.
std::string GroupUserListQuery(int group);
// The same for every user joined with its own group; users whose group has
// no row are not listed.
std::string AllUserListQuery();

// Every group but the GGM's, for the shift-group dialog's target list.
std::string ShiftTargetGroupQuery();
// ID, first and last name of the users of a group, for FillPersonList.
std::string GroupPersonListQuery(int group);

struct GroupViewSource {
    int group = 0;
    QString heading;
};
// The group view's group and heading: the clicked group node's number and
// label; group 0 "Unassigned" right after an unassigned Add User.
GroupViewSource CurrentGroupViewSource();
// "%s ( Number of Users : %d )".
QString GroupUserCountText(const QString &heading, int users);
// "( Number of All Users : %d )".
QString AllUserCountText(int users);

// The shift-group dialog's source: the clicked node's label, "[00] Unasigned"
// on the "User & Group Management" node, and its group number.
GroupViewSource CurrentShiftSource();
