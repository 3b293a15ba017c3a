/*
 * Builds the select statements and caption texts of the user lists and works out which group a
 * view is about. Group numbers enter the SQL as integers turned into text, so they need no
 * quoting. The two view sources read the clicked node at the time of the call, so their result
 * follows the tree selection.
 */
#include "core/records/UserLists.h"

#include "core/app/ProcessState.h"
#include "core/tree/DialogMode.h"
#include "core/tree/TreeLabels.h"

namespace
{

// Ends in an open where: the appended condition must tie u to g, or users pair with every group.
constexpr char kUserColumns[] = "select u.id, u.fname, u.lname, g.id, g.name, u.validtype, "
                                "u.fpdata, u.cardnum from tUser u, tGroup g where ";

} // namespace

std::string GroupUserListQuery(int group)
{
    const std::string number = std::to_string(group);
    return kUserColumns + ("u.g_id = " + number + " and g.id = " + number + " order by u.id");
}

std::string AllUserListQuery()
{
    return kUserColumns + std::string("u.g_id = g.id order by u.id");
}

std::string ShiftTargetGroupQuery()
{
    return "select id, name from tgroup where id < 1 or id > 1 order by id";
}

std::string GroupPersonListQuery(int group)
{
    return "select id, fname, lname from tUser where g_id = " + std::to_string(group) +
           " order by id";
}

GroupViewSource CurrentGroupViewSource()
{
    // The mode wins over the clicked node, whose label is not read here.
    if (processState().dialogMode == DialogMode::AddUnassignedUser)
        return {0, QStringLiteral("Unassigned")};
    const QString &label = processState().tree.clicked.self;
    return {GroupNumberOf(label), label};
}

QString GroupUserCountText(const QString &heading, int users)
{
    return QStringLiteral("%1 ( Number of Users : %2 )").arg(heading, QString::number(users));
}

QString AllUserCountText(int users)
{
    return QStringLiteral("( Number of All Users : %1 )").arg(users);
}

GroupViewSource CurrentShiftSource()
{
    QString label = processState().tree.clicked.self;
    // Swapped before the number is taken, so number and label come from the same text.
    if (label == kGroupManagementLabel)
        label = QStringLiteral("[00] Unasigned"); // spelled so
    return {GroupNumberOf(label), label};
}
