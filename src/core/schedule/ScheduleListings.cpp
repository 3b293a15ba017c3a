/*
 * Turns tGroupSchedule rows into the lines of two lists and chooses the menu for a group's
 * schedule list. Both fills hand a query and a lambda to one loop, which checks the connection
 * state, holds the database lock and calls the lambda for each fetched row. The zone list leaves
 * out membership rows and repeated days; the group list shows every fetched row, with blank
 * schedule cells where none apply. The menu choice rests on the zone's highest day codes and the
 * texts of the chosen row.
 */
#include "core/schedule/ScheduleListings.h"

#include "core/db/DbConnection.h"
#include "core/db/DbLockGuard.h"
#include "core/schedule/ScheduleCodes.h"
#include "core/schedule/ScheduleRecords.h"
#include "core/tree/TreeStatement.h"

#include <functional>
#include <optional>

namespace
{

constexpr int kNameLength = 20;
constexpr int kWindowLength = 8;

bool isMembershipWindow(const QString &window)
{
    return window.isEmpty() || window == QLatin1String("0");
}

bool forEachRow(const std::string &query, const std::function<void(const TreeStatement &)> &onRow)
{
    if (GetDbState() == DbState::Unusable)
        return false;
    // Declared before the statement, so the statement is destroyed first, with the lock still
    // held. The callbacks run under the lock too.
    DbLockGuard guard;
    TreeStatement listing(query);
    while (listing.fetch())
        onRow(listing);
    listing.recordOutcome();
    // True means the query executed; a result without rows also counts as success.
    return listing.executed();
}

QString joinedName(const QString &first, const QString &last)
{
    return first + QLatin1Char(' ') + last;
}

} // namespace

std::string ZoneScheduleQuery(int zone)
{
    return "select distinct a.type, a.daycode, a.stime, b.fname, b.lname from tGroupSchedule a "
           "left join tUser b on a.uid = b.id left join tGroup c on a.gid = c.id "
           "where a.zid = " +
           std::to_string(zone) +
           " and a.type < 11 order by a.type, a.daycode, a.stime, b.fname, b.lname";
}

bool FillZoneSchedules(ReportSink &sink, int zone)
{
    // Type and day code of the last row shown. Comparing with one row is enough because the query
    // sorts by type and day code, which puts equal pairs together.
    std::optional<std::pair<int, int>> last;
    return forEachRow(ZoneScheduleQuery(zone), [&](const TreeStatement &row) {
        const int type = row.integer(1);
        const int dayCode = row.integer(2);
        const QString window = row.text(3, kWindowLength);
        const QString first = row.text(4, kNameLength);
        const QString lastName = row.text(5, kNameLength);
        // Returns before last is set, so a membership row cannot suppress a real window of the
        // same type and day code.
        if (isMembershipWindow(window))
            return;
        // Of windows "08001200" and "13001700" with the same type and day code, only the first in
        // stime order is shown. User rows are exempt, as each names a person.
        if (type != ScheduleType::User && last == std::pair{type, dayCode})
            return;
        last = std::pair{type, dayCode};
        const QString name = type == ScheduleType::User ? joinedName(first, lastName) : QString();
        sink.insertRow(sink.itemCount(), {ScheduleTypeName(type), name, DayCodeListName(dayCode),
                                          WindowHalfText(window, 0), WindowHalfText(window, 1)});
    });
}

bool FillGroupSchedules(ReportSink &sink, int zone, int group)
{
    // The join drops rows whose uid matches no user, such as a group's own row with uid 0 when no
    // user has that ID.
    const std::string query =
        "select distinct a.uid, b.fname, b.lname, a.type, a.daycode, a.stime, b.g_id from "
        "tGroupSchedule a, tUser b where a.uid = b.id and a.gid = " +
        std::to_string(group) + " and a.zid = " + std::to_string(zone) +
        " order by a.uid, a.daycode";
    return forEachRow(query, [&](const TreeStatement &row) {
        const int user = row.integer(1);
        const QString first = row.text(2, kNameLength);
        const QString name = joinedName(first, row.text(3, kNameLength));
        const int type = row.integer(4);
        const int dayCode = row.integer(5);
        const QString window = row.text(6, kWindowLength);
        const int userGroup = row.integer(7);
        QString id = QString::asprintf("%04d", user);
        // User 7 shows as "0007"; ID 0 becomes a blank cell.
        if (id == QLatin1String("0000"))
            id.clear();
        QStringList texts = {id, name, {}, {}, {}, {}};
        // A bare row shows just ID and name: the type is Basic, there is no window, or the user's
        // own g_id is 1.
        const bool bare =
            type == ScheduleType::Basic || isMembershipWindow(window) || userGroup == 1;
        if (!bare) {
            const bool named = type == ScheduleType::Group4 || type == ScheduleType::Group5 ||
                               type == ScheduleType::User;
            // Other types, such as Passage, leave this cell empty but still show their day and
            // times.
            texts[2] = named ? ScheduleTypeName(type) : QString();
            texts[3] = DayCodeListName(dayCode);
            texts[4] = WindowHalfText(window, 0);
            texts[5] = WindowHalfText(window, 1);
        }
        sink.insertRow(sink.itemCount(), texts);
    });
}

GroupScheduleMenu GroupScheduleMenuFor(int zone, int group, bool onRow, const QString &typeText,
                                       const QString &dayText)
{
    if (group >= 1 && group <= 3)
        return GroupScheduleMenu::None;
    // Both lookups cover the whole zone, as the group is not passed. A missing value counts as 0,
    // the daycode that placing a group gives its user rows.
    const int basicDay = HighestDayCode(zone, "type = 1").value_or(0);
    const int groupDay = HighestDayCode(zone, "type > 3").value_or(0);
    if (!onRow || basicDay != 0)
        return GroupScheduleMenu::None;
    // FillGroupSchedules leaves the day cell of a bare row empty, so such a row arrives here.
    if (dayText.isEmpty())
        return GroupScheduleMenu::AddOnly;
    if (groupDay <= 0)
        return GroupScheduleMenu::None;
    const bool groupCopy = typeText == ScheduleTypeName(ScheduleType::Group4) ||
                           typeText == ScheduleTypeName(ScheduleType::Group5);
    return groupCopy ? GroupScheduleMenu::FullNoRemove : GroupScheduleMenu::Full;
}
