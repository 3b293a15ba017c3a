#pragma once

// The user dialog's decisions that need no widget: which of its five modes
// a dialog mode value opens, the group and title of each mode, and how the
// stored codes of access type and matching level map to the items of its
// lists. A stored code that a list does not offer (an access type written
// by the lock download, a card user outside groups 4 and 5) leaves the list
// without a chosen item and is written back unchanged until the person
// chooses one. Pure functions, any thread.

#include <QString>

#include <optional>

enum class UserDialogKind { AddUser, AddUnassignedUser, AddGgm, ModifyUser, ModifyGgm };

// Dialog mode values (processState().dialogMode) of the user dialog besides
// those of the tree (core/tree/DialogMode.h): the first run's Add GGM and the
// group view's edit of a GGM.
namespace UserDialogMode
{
inline constexpr int AddGgm = 4;
inline constexpr int ModifyGgm = 12;
} // namespace UserDialogMode

// 1 Add User, 2 Modify User, 4 Add GGM, 5 unassigned Add User, 12 Modify
// GGM; any other value opens Add User.
UserDialogKind UserDialogKindOf(int dialogMode);
bool IsAddKind(UserDialogKind kind);

// The group the dialog works in: 0 for the unassigned Add User, 1 for Add
// GGM, otherwise the number of the clicked group node's label.
int UserDialogGroup(UserDialogKind kind, const QString &clickedLabel);
QString UserDialogTitle(UserDialogKind kind);

// The list index of a stored access type code: its integer value minus 1,
// none when the list of the group ("Fingerprint", and "Card" in groups 4
// and 5) has no such item.
std::optional<int> AccessTypeIndex(const QString &validtype, int group);
// The code saved: the decimal text of index + 1, or the stored code when no
// item is chosen.
QString AccessTypeCode(std::optional<int> index, const QString &storedCode);
// What the list shows while a stored code it does not offer stands: "Card"
// for "2", otherwise "Code <code>".
QString UnofferedAccessTypeText(const QString &storedCode);

// The same for the matching level: the code's integer value is the index.
std::optional<int> MatchingLevelIndex(const QString &seculevel);
QString MatchingLevelCode(std::optional<int> index, const QString &storedCode);
