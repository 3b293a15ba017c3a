#pragma once

// The group records (table tGroup) and their cascades: adding one of the
// groups 2 to 5, renaming a group, and deleting a group together with its
// schedule rows and, as the operator chooses, its users. Messages and the
// question about the users go through the Prompter; the tree is rebuilt
// here, and the right pane switched through the sink, as each operation
// says. The statements of a cascade are separate, without a transaction;
// a cascade stops at its first failed statement, so that no user is left
// in a group that is gone. User-interface thread only.

#include "core/db/DbHelpers.h"
#include "core/records/SaveOutcome.h"

#include <QString>

#include <vector>

class TreeCommandSink;

// Characters of a group name and of the group dialog's hidden ID text.
inline constexpr int kGroupNameLength = 20;
inline constexpr int kGroupIdTextLength = 2;

// Runs first on saving a new or renamed group: "Name is mandatory!" for an
// empty name, then "Wrong ID Length" for an ID text longer than 2
// characters. True when neither was shown.
bool ValidateGroupEntry(const QString &name, const QString &idText);

// SelectById of tGroup with the name column.
SelectResult FindGroup(int number);

// The numbers 2, 3, 4 and 5, in this order, that have no tGroup row.
std::vector<int> AddableGroupNumbers();

// "Already registerd ID. Input new ID." (Invalid) when the number has a
// row; otherwise inserts id and name and, on success, rebuilds the tree.
SaveOutcome AddGroup(int number, const QString &name);

// Gives the group its new name and moves its tGroupSchedule rows to its
// number, which never changes; the tree is rebuilt when the second update
// succeeded (Written).
SaveOutcome RenameGroup(int number, const QString &name);

// What becomes of a deleted group's users.
enum class GroupUsersChoice {
    NoUsers, // the group has none
    Keep,    // Yes: they stay, unassigned (group 0)
    Remove,  // No: they are deleted
    Cancel,  // nothing is deleted; also when the users could not be looked up
};

// Looks for a user of the group; when there is one, asks "There are users
// assigned to this group.\n Do you want to keep them in the system?" with
// Yes, No and Cancel.
GroupUsersChoice AskGroupUsersChoice(int number);

// Deletes by the choice, once the delete authority is granted: the users'
// statement, then the tGroup row, then the group's tGroupSchedule rows,
// which takes the group and its users out of every zone. Then, whatever
// happened, shows the facility view and rebuilds the tree. True when the
// group row was deleted.
bool DeleteGroup(int number, GroupUsersChoice choice, TreeCommandSink &sink);
