#pragma once

// The tree's context menus: their fixed items (command id and text, in
// order, separators included) and the rule that chooses a node's menu from
// the labels of the node and its parent. Pure data and logic; the view
// builds the menu widget from it. Any thread.

#include "core/tree/NodeLabels.h"

#include <QString>

#include <span>

// Command ids of the menu items.
namespace TreeCommand
{
inline constexpr int Separator = 0;
inline constexpr int AddHoliday = 32773;
inline constexpr int AddGroup = 32783; // "New &Group" / "&Add Group", greyed at five groups
inline constexpr int DeleteGroup = 32788;
inline constexpr int AddUser = 32789;
inline constexpr int NewLock = 32805;
inline constexpr int EditLock = 32806;
inline constexpr int DeleteLock = 32807;
inline constexpr int AddGroupToLock = 32808;
inline constexpr int RemoveFromLock = 32811;
inline constexpr int EditGroup = 32813;
inline constexpr int AddUnassignedUser = 32818;
inline constexpr int EditFacility = 32820;
inline constexpr int LockManagement = 32821;
inline constexpr int LockAuditTrail = 32822;
inline constexpr int AddSchedule = 32823;
} // namespace TreeCommand

// Menu resource numbers; None for no menu.
namespace NodeMenu
{
inline constexpr int None = 0;
inline constexpr int Facility = 137;
inline constexpr int Holidays = 138;
inline constexpr int Group = 139;
inline constexpr int GroupManagement = 144;
inline constexpr int Lock = 151;
inline constexpr int UnassignedGroup = 157;
inline constexpr int Schedules = 160;
inline constexpr int LockGroup = 161;
} // namespace NodeMenu

struct NodeMenuItem {
    int command; // TreeCommand::Separator for a separator
    const char *text;
};

// The items of a menu in order; empty for an unknown number.
std::span<const NodeMenuItem> NodeMenuItems(int menu);

struct MenuChoice {
    int menu = NodeMenu::None;
    bool greyAddGroupByCount = false; // the add-group item follows the group count
    bool showGroupsAfter = false;     // the Groups view is shown again after the menu
};

// First rule that fits, labels compared exactly. A click that hit no node
// offers no menu.
MenuChoice ChooseNodeMenu(const NodeLabels &labels, const QString &rootLabel);
