#include "core/schedule/ScheduleRecords.h"

#include "core/app/Prompter.h"
#include "core/db/DbConnection.h"
#include "core/db/DbHelpers.h"
#include "core/db/ParamBuilder.h"
#include "core/schedule/ScheduleCodes.h"

#include <string>

namespace
{

constexpr char kTable[] = "tGroupSchedule";
constexpr int kGgmGroup = 1;
constexpr int kWindowLength = 8;

std::string zoneRowCondition(int zone, int dayCode, int type)
{
    return "zid = " + std::to_string(zone) + " and daycode = " + std::to_string(dayCode) +
           " and type = " + std::to_string(type) + " and uid = 0";
}

std::string userCondition(int zone, int group, int user)
{
    return "zid = " + std::to_string(zone) + " and gid = " + std::to_string(group) +
           " and uid = " + std::to_string(user);
}

std::string userRowCondition(int zone, int group, int user, int dayCode)
{
    return userCondition(zone, group, user) + " and daycode = " + std::to_string(dayCode);
}

void addWritten(ParamBuilder &params, const ScheduleRow &row)
{
    params.integer("type", row.type);
    params.integer("daycode", row.dayCode);
    params.text("stime", row.window);
}

SelectResult findRow(const std::string &condition)
{
    SQLINTEGER type = 0;
    const ColumnDesc columns[] = {{"type", SQL_C_LONG, &type, 0, nullptr}};
    return SelectWhere(kTable, condition, columns);
}

bool deleteRows(const std::string &condition)
{
    return ExecuteStatement("delete from tGroupSchedule where " + condition);
}

bool insertRow(int zone, int group, int user, const ScheduleRow &row)
{
    ParamBuilder params;
    params.integer("zid", zone);
    params.integer("gid", group);
    params.integer("uid", user);
    addWritten(params, row);
    return InsertRow(kTable, params.descriptors());
}

// Only the unique key's refusal is a duplicate, of an insert or of a change
// onto a day code taken; any other failure has had its own report (the edit
// authority) or none.
SaveOutcome writeOutcome(bool written)
{
    if (written)
        return SaveOutcome::Written;
    if (GetDbState() != DbState::IntegrityViolation)
        return SaveOutcome::NotWritten;
    showMessage(kScheduleRegistered);
    return SaveOutcome::Invalid;
}

SaveOutcome insertSchedule(int zone, int group, int user, const ScheduleRow &row)
{
    return writeOutcome(insertRow(zone, group, user, row));
}

SaveOutcome updateSchedule(const std::string &condition, const ScheduleRow &row)
{
    ParamBuilder params;
    addWritten(params, row);
    return writeOutcome(UpdateWhere(kTable, condition, params.descriptors()));
}

// The user's membership row: day code 0, or null on a copy of the group's
// own row stored before copies took day code 0.
std::string membershipCondition(int zone, int group, int user)
{
    return userCondition(zone, group, user) + " and coalesce(daycode, 0) = 0";
}

// Such an old copy may stand beside the row of day code 0 that the removal
// of the user's last schedule wrote: the one of day code 0 stays.
void dropSurplusMembership(int zone, int group, int user)
{
    const std::string nullRow = userCondition(zone, group, user) + " and daycode is null";
    if (findRow(nullRow) == SelectResult::Row &&
        findRow(userRowCondition(zone, group, user, 0)) == SelectResult::Row)
        deleteRows(nullRow);
}

} // namespace

// A null day code (a group's membership row) reads as 0 and sorts as 0, so
// that every database orders it below the schedules.
std::optional<int> HighestDayCode(int zone, const char *typeCondition)
{
    SQLINTEGER dayCode = 0;
    SQLLEN indicator = 0;
    const ColumnDesc columns[] = {{"coalesce(daycode, 0)", SQL_C_LONG, &dayCode, 0, &indicator}};
    const std::string condition = "zid = " + std::to_string(zone) + " and " + typeCondition +
                                  " order by coalesce(daycode, 0) DESC";
    if (SelectWhere(kTable, condition, columns) != SelectResult::Row)
        return std::nullopt;
    return indicator == SQL_NULL_DATA ? 0 : dayCode;
}

QStringList ScheduleTypeChoices(int zone)
{
    const QString basic = ScheduleTypeName(ScheduleType::Basic);
    const QStringList groups = {ScheduleTypeName(ScheduleType::Group4),
                                ScheduleTypeName(ScheduleType::Group5)};
    const std::optional<int> groupDay = HighestDayCode(zone, "type > 3");
    if (!groupDay)
        return {basic};
    if (*groupDay > 0)
        return groups;
    const std::string basicRows = "uid =0 and type = 1";
    if (HighestDayCode(zone, basicRows.c_str()).value_or(0) > 0)
        return {basic};
    return QStringList{basic} + groups;
}

SaveOutcome AddZoneSchedule(int zone, const ScheduleRow &row)
{
    if (row.type == ScheduleType::Basic)
        return insertSchedule(zone, kGgmGroup, 0, {ScheduleType::Basic, row.dayCode, row.window});
    const int group = row.type;
    SQLINTEGER type = 0;
    SQLINTEGER dayCode = 0;
    char window[TextBufferSize(kWindowLength)] = {};
    const ColumnDesc columns[] = {{"type", SQL_C_LONG, &type, 0, nullptr},
                                  {"daycode", SQL_C_LONG, &dayCode, 0, nullptr},
                                  {"stime", SQL_C_CHAR, window, sizeof window, nullptr}};
    if (SelectWhere(kTable, userCondition(zone, group, 0), columns) != SelectResult::Row)
        return SaveOutcome::NotWritten;
    return insertSchedule(zone, group, 0, {group, row.dayCode, row.window});
}

SaveOutcome ModifyZoneSchedule(int zone, int previousType, int previousDayCode,
                               const ScheduleRow &row)
{
    return updateSchedule(zoneRowCondition(zone, previousDayCode, previousType), row);
}

bool DeleteZoneSchedule(int zone, int previousType, int previousDayCode)
{
    return deleteRows(zoneRowCondition(zone, previousDayCode, previousType));
}

SaveOutcome AddUserSchedule(int zone, int group, int user, const ScheduleRow &row)
{
    const ScheduleRow schedule{ScheduleType::User, row.dayCode, row.window};
    const std::string membership = membershipCondition(zone, group, user);
    if (findRow(membership) != SelectResult::Row)
        return insertSchedule(zone, group, user, schedule);
    dropSurplusMembership(zone, group, user);
    return updateSchedule(membership, schedule);
}

SaveOutcome ModifyUserSchedule(int zone, int group, int user, int previousDayCode,
                               const ScheduleRow &row)
{
    return updateSchedule(userRowCondition(zone, group, user, previousDayCode), row);
}

// A membership row still there (an old copy with a null day code) keeps
// the user in the zone; a second one would list the user twice.
bool RemoveUserSchedule(int zone, int group, int user, int previousDayCode)
{
    if (!deleteRows(userRowCondition(zone, group, user, previousDayCode)))
        return false;
    if (findRow(userCondition(zone, group, user)) == SelectResult::NoRow)
        insertRow(zone, group, user, {group, 0, QStringLiteral("0")});
    return true;
}
