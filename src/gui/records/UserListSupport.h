#pragma once

// What the user lists of the group view, the all-users view and the
// shift-group dialog share: the six columns of a user list and the IDs of
// the rows an action applies to. User-interface thread only.

#include <vector>

class ReportList;

// "User ID" (57), "Name" (150), "Group" (120), "Type" (50), "FP" (30),
// "Cardnumber" (90), on 20-pixel rows with full-row selection.
void addUserListColumns(ReportList &list);

// The integer values of the first column of the ticked rows, or of the
// highlighted rows when none is ticked, in list order.
std::vector<int> chosenUserIds(const ReportList &list);
