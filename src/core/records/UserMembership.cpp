#include "core/records/UserMembership.h"

#include "core/db/DbHelpers.h"
#include "core/db/ListHelpers.h"
#include "core/db/ParamBuilder.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr char kTable[] = "tGroupSchedule";
constexpr int kGgmGroup = 1;
constexpr int kWindowLength = 8;
constexpr SQLINTEGER kMembershipDay = 0;

std::vector<int> zonesOf(int group)
{
    std::vector<RowRecord> rows;
    ReadRows("select distinct zid from tGroupSchedule where gid = " + std::to_string(group), rows);
    std::vector<int> zones;
    for (const RowRecord &row : rows)
        zones.push_back(row.column1);
    return zones;
}

// Copies the first row of the condition into a row of the user; a null day
// code read is written as the one given for it.
void copyRow(int zone, int group, int user, const std::string &condition,
             std::optional<SQLINTEGER> nullDayCode)
{
    SQLINTEGER type = 0;
    SQLINTEGER daycode = 0;
    char stime[TextBufferSize(kWindowLength)] = {};
    SQLLEN typeIndicator = 0;
    SQLLEN daycodeIndicator = 0;
    SQLLEN stimeIndicator = 0;
    const ColumnDesc columns[] = {
        {"type", SQL_C_LONG, &type, sizeof type, &typeIndicator},
        {"daycode", SQL_C_LONG, &daycode, sizeof daycode, &daycodeIndicator},
        {"stime", SQL_C_CHAR, stime, sizeof stime, &stimeIndicator},
    };
    if (SelectWhere(kTable, condition, columns) != SelectResult::Row)
        return;
    const auto orNull = [](SQLINTEGER value, SQLLEN indicator) {
        return indicator == SQL_NULL_DATA ? std::nullopt : std::optional<SQLINTEGER>(value);
    };
    const std::optional<QString> window = stimeIndicator == SQL_NULL_DATA
                                              ? std::nullopt
                                              : std::optional<QString>(QString::fromUtf8(stime));
    ParamBuilder params;
    params.integer("zid", zone)
        .integer("gid", group)
        .integer("uid", user)
        .integer("type", orNull(type, typeIndicator))
        .integer("daycode", daycodeIndicator == SQL_NULL_DATA ? nullDayCode
                                                              : std::optional(daycode))
        .text("stime", window);
    InsertRow(kTable, params.descriptors());
}

std::string zoneCondition(int zone, int group)
{
    return "zid = " + std::to_string(zone) + " and gid = " + std::to_string(group);
}

} // namespace

// The group's own row has no day code; the user's copy takes day code 0,
// as the rows of a group placed with its users do, so that the schedule
// dialog finds it and the unique key keeps it single.
void CopyGroupMembership(int group, int user)
{
    for (const int zone : zonesOf(group))
        copyRow(zone, group, user, zoneCondition(zone, group) + " and uid = 0", kMembershipDay);
}

void CopyGgmMembership(int user, int oldId)
{
    for (const int zone : zonesOf(kGgmGroup))
        copyRow(zone, kGgmGroup, user,
                zoneCondition(zone, kGgmGroup) + " and uid = " + std::to_string(oldId),
                std::nullopt);
}

bool DeleteMembershipRows(int user)
{
    return ExecuteStatement("delete from tGroupSchedule where uid = " + std::to_string(user));
}
