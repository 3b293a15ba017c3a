#pragma once

// What a group's number means: 0 unassigned users, 1 the master users
// (GGM), 2 managers (GM), 3 Passage, 4 and 5 user groups. The number fixes
// the label in the group dialog's number list and the schedule type of the
// membership rows written when a group is placed in a zone. Pure
// functions, any thread.

#include <QString>

namespace GroupNumber
{
inline constexpr int Unassigned = 0;
inline constexpr int Ggm = 1;
inline constexpr int Gm = 2;
inline constexpr int Passage = 3;
inline constexpr int UserGroup4 = 4;
inline constexpr int UserGroup5 = 5;
// The numbers that can be added, in the order the number list offers them.
inline constexpr int kAddable[] = {Gm, Passage, UserGroup4, UserGroup5};
} // namespace GroupNumber

// " 2  (GM)", " 3  (Passage)", " 4  (User Group)", " 5  (User Group)";
// empty for any other number.
QString GroupNumberLabel(int group);
// The integer value of a number list text, leading blanks skipped.
int GroupNumberOfListText(const QString &text);

// Schedule type of the group's own membership row in a zone: 1 for groups 1
// and 2, 3 for 3, 4 for 4, 5 for 5, 0 otherwise.
int GroupRowType(int group);
// Schedule type of a user's membership row: as GroupRowType, but 2 for 3.
int UserRowType(int group);
