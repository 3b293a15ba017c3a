/*
 * Holds the context menus as constant tables and picks one for a clicked node. ChooseNodeMenu()
 * turns the node's labels into a menu number plus two flags, and NodeMenuItems() turns that number
 * into the items to show. The two share nothing but the NodeMenu numbers, so a new menu needs a
 * table, a case and a rule.
 */
#include "core/tree/NodeMenus.h"

#include "core/tree/TreeLabels.h"

namespace
{

namespace cmd = TreeCommand;

constexpr NodeMenuItem kFacilityMenu[] = {{cmd::EditFacility, "&Edit Facility"},
                                          {cmd::Separator, ""},
                                          {cmd::AddGroup, "New &Group"},
                                          {cmd::NewLock, "New &Lock"}};
constexpr NodeMenuItem kHolidaysMenu[] = {{cmd::AddHoliday, "&Add Holiday"}};
constexpr NodeMenuItem kGroupMenu[] = {
    {cmd::AddUser, "&Add User"},     {cmd::Separator, ""}, {cmd::AddGroup, "&Add Group"},
    {cmd::EditGroup, "&Edit Group"}, {cmd::Separator, ""}, {cmd::DeleteGroup, "&Delete Group"},
};
// The user item here carries the unassigned-user command, not the AddUser of a group's own menu,
// so the dialog gets a different mode.
constexpr NodeMenuItem kGroupManagementMenu[] = {{cmd::AddUnassignedUser, "Add &User"},
                                                 {cmd::AddGroup, "&Add Group"}};
constexpr NodeMenuItem kLockMenu[] = {{cmd::AddGroupToLock, "&Add Group to Lock"},
                                      {cmd::Separator, ""},
                                      {cmd::EditLock, "&Edit Lock"},
                                      {cmd::DeleteLock, "&Delete Lock"},
                                      {cmd::Separator, ""},
                                      {cmd::LockManagement, "Lock &Management"},
                                      {cmd::LockAuditTrail, "Lock &Audit Trail"}};
constexpr NodeMenuItem kUnassignedGroupMenu[] = {{cmd::AddUnassignedUser, "&Add User"}};
constexpr NodeMenuItem kSchedulesMenu[] = {{cmd::AddSchedule, "Add &Schedule"}};
constexpr NodeMenuItem kLockGroupMenu[] = {{cmd::RemoveFromLock, "&Remove From Lock"}};

} // namespace

// The spans point at constant arrays that live as long as the program, so a caller may keep them.
std::span<const NodeMenuItem> NodeMenuItems(int menu)
{
    switch (menu) {
    case NodeMenu::Facility:
        return kFacilityMenu;
    case NodeMenu::Holidays:
        return kHolidaysMenu;
    case NodeMenu::Group:
        return kGroupMenu;
    case NodeMenu::GroupManagement:
        return kGroupManagementMenu;
    case NodeMenu::Lock:
        return kLockMenu;
    case NodeMenu::UnassignedGroup:
        return kUnassignedGroupMenu;
    case NodeMenu::Schedules:
        return kSchedulesMenu;
    case NodeMenu::LockGroup:
        return kLockGroupMenu;
    default:
        return {};
    }
}

MenuChoice ChooseNodeMenu(const NodeLabels &labels, const QString &rootLabel)
{
    const QString &s = labels.self;
    const QString &p = labels.parent;
    // A click beside every node: no menu, whatever the root label.
    if (!labels.hit)
        return {};
    // The order of the rules matters: a facility named "Holidays" gets the facility menu on its
    // root, because the root label is compared first.
    if (s == rootLabel)
        return {NodeMenu::Facility, true, false};
    if (s == kHolidaysLabel)
        return {NodeMenu::Holidays, false, false};
    if (s == kGroupManagementLabel)
        return {NodeMenu::GroupManagement, true, false};
    if (p == kGroupManagementLabel) {
        // The fixed labels are compared whole, so a group 1 with any other name falls through to
        // the ordinary group menu.
        if (s == kGgmGroupLabel)
            return {};
        if (s == kUnassignedGroupLabel)
            return {NodeMenu::UnassignedGroup, false, true};
        return {NodeMenu::Group, true, true};
    }
    // The other children of the root, holidays and group management, were answered above, which
    // leaves the locks.
    if (p == rootLabel)
        return {NodeMenu::Lock, false, false};
    if (s == kSchedulesLabel)
        return {NodeMenu::Schedules, false, false};
    // Below a lock, "[01] GGM" reads as 1 and gets no menu, so group 1 is not offered for removal.
    if (GroupNumberOf(s) == 1)
        return {};
    return {NodeMenu::LockGroup, false, false};
}
