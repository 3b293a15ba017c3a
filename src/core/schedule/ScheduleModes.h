#pragma once

// The dialog modes of the schedule dialog (processState().dialogMode). The
// tree's "Add &Schedule" sets the common add mode; the schedule views set
// the others right before they open the dialog.

#include "core/tree/DialogMode.h"

namespace ScheduleMode
{
inline constexpr int AddSchedule = DialogMode::Add;
inline constexpr int ModifySchedule = 8;
inline constexpr int DeleteSchedule = 10;
inline constexpr int AddUserSchedule = 11;
inline constexpr int ModifyUserSchedule = 13;
inline constexpr int RemoveUserSchedule = 14;

// The three modes that work on one user's schedules in the group view.
constexpr bool IsUserMode(int mode)
{
    return mode == AddUserSchedule || mode == ModifyUserSchedule || mode == RemoveUserSchedule;
}
} // namespace ScheduleMode
