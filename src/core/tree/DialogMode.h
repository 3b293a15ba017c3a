#pragma once

// Values of the process-wide dialog mode (processState().dialogMode), which
// a caller sets right before it opens a record dialog and which the dialog
// reads to choose its behaviour and title. Values set by the tree and its
// commands; other parts set their own (4 first run, 8 and up schedules, 12
// the GGM group).

namespace DialogMode
{
inline constexpr int Add = 1;
inline constexpr int Modify = 2;
inline constexpr int Delete = 3;
inline constexpr int AddUnassignedUser = 5;
inline constexpr int GroupNodeClicked = 9;
} // namespace DialogMode
