/*
 * Lists the groups that have no schedule row in a zone, and places chosen groups there. A
 * placement inserts each group's row and then the rows of its members, one statement at a time,
 * and refreshes the tree once after the last group.
 */
#include "core/records/ZoneGroups.h"

#include "core/app/Prompter.h"
#include "core/db/DbHelpers.h"
#include "core/db/ListHelpers.h"
#include "core/db/ParamBuilder.h"
#include "core/records/GroupNumbers.h"
#include "core/tree/TreeView.h"

#include <vector>

namespace
{

constexpr char kScheduleTable[] = "tGroupSchedule";

bool insertGroupRow(int zone, int group)
{
    ParamBuilder row;
    row.integer("type", GroupRowType(group));
    row.integer("zid", zone);
    row.integer("gid", group);
    row.integer("uid", 0);
    return InsertRow(kScheduleTable, row.descriptors());
}

void insertUserRows(int zone, int group)
{
    std::vector<RowRecord> users;
    // The members are collected before the first insert, so the inserts do not run inside the loop
    // that reads tUser.
    ReadRows("select id from tUser where g_id = " + std::to_string(group) + " order by id", users);
    for (const RowRecord &user : users) {
        ParamBuilder row;
        row.integer("type", UserRowType(group));
        row.integer("zid", zone);
        row.integer("gid", group);
        row.integer("uid", user.column1);
        row.integer("daycode", 0);
        InsertRow(kScheduleTable, row.descriptors());
    }
}

} // namespace

std::string UnplacedGroupsQuery(int zone)
{
    // The inner select is tied to g.id, so one row in the zone, the group's own or a member's,
    // takes the group off the list.
    return "select id, name from tGroup g where id > 0 and not exists (select * from "
           "tGroupSchedule s where s.zid = " +
           std::to_string(zone) + " and s.gid = g.id) order by id";
}

bool FillUnplacedGroups(ReportSink &sink, int zone)
{
    return FillPersonList(sink, UnplacedGroupsQuery(zone), 2);
}

SaveOutcome PlaceGroupsInZone(int zone, std::span<const int> groups)
{
    // Handled first, since an empty span would skip the loop and end as NotWritten with no
    // message.
    if (groups.empty()) {
        showMessage(QStringLiteral("No group selected."));
        return SaveOutcome::Invalid;
    }
    bool lastPlaced = false;
    for (const int group : groups) {
        lastPlaced = insertGroupRow(zone, group);
        insertUserRows(zone, group);
    }
    if (!lastPlaced)
        return SaveOutcome::NotWritten;
    RefreshTree();
    return SaveOutcome::Written;
}
