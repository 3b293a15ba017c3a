#pragma once

// Edit authority: whether the logged-on administrator may add, modify or
// delete records. The mask lives in processState().editRights; it starts at
// 0 and the logon sequence sets it (every path that reaches the main window
// sets EditRights::All). The insert, update and delete helpers ask
// CheckEditRight before they take the database lock. User-interface thread.

namespace EditRights
{
inline constexpr int Add = 1;
inline constexpr int Modify = 2;
inline constexpr int Delete = 4;
inline constexpr int All = Add | Modify | Delete;
} // namespace EditRights

enum class EditKind : int { Add = 1, Modify = 2, Delete = 3 };

// True when the mask holds the right; otherwise shows "You don't have
// authority on add/modify/delete!!!" and returns false.
bool CheckEditRight(EditKind kind);
