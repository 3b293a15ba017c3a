#pragma once

// The rows of tGroupSchedule that tie groups and users to a zone with their
// time windows, and the operations behind the schedule dialog. A zone runs
// either on Basic schedules or on group schedules (Group4, Group5, user
// schedules), never both; a user's last schedule gives way to a membership
// row again. A schedule inserted or changed onto one that exists is refused
// by the database's unique key on (zid, gid, uid, daycode). User-interface
// thread only.

#include "core/records/SaveOutcome.h"

#include <QString>
#include <QStringList>

#include <optional>

// The written part of a schedule row.
struct ScheduleRow {
    int type = 0;
    int dayCode = 0;
    QString window; // "%02d%02d%02d%02d"
};

inline const QString kScheduleRegistered = QStringLiteral("Already registerd group schedule.");

// The type names the zone allows for a new zone schedule: "Basic" while it
// has no schedule of type above 3, "Group4" and "Group5" while it has no
// Basic schedule.
QStringList ScheduleTypeChoices(int zone);

// A Basic row (gid 1, uid 0), or a Group4/Group5 row once the group is
// placed in the zone. A duplicate shows kScheduleRegistered and is Invalid;
// an unplaced group or any other failure is NotWritten.
SaveOutcome AddZoneSchedule(int zone, const ScheduleRow &row);
// Change or delete the zone schedule row of the previous type and day code.
// A change onto a day code the zone's row already has shows
// kScheduleRegistered and is Invalid, any other failure NotWritten.
SaveOutcome ModifyZoneSchedule(int zone, int previousType, int previousDayCode,
                               const ScheduleRow &row);
bool DeleteZoneSchedule(int zone, int previousType, int previousDayCode);

// The user's membership row (day code 0, or null on an old copy) becomes
// the first schedule; a further one is inserted. A duplicate, of the insert
// or of the change, as for AddZoneSchedule.
SaveOutcome AddUserSchedule(int zone, int group, int user, const ScheduleRow &row);
// A change onto a day code the user already has as for ModifyZoneSchedule.
SaveOutcome ModifyUserSchedule(int zone, int group, int user, int previousDayCode,
                               const ScheduleRow &row);
// Deletes the schedule of the previous day code; when the user has no row
// left there, the membership row (type = group, day code 0, window "0")
// returns.
bool RemoveUserSchedule(int zone, int group, int user, int previousDayCode);

// The highest day code of the zone's rows that meet the condition on type
// ("type = 1", "type > 3"), null read as 0; none when there is no such row.
std::optional<int> HighestDayCode(int zone, const char *typeCondition);
