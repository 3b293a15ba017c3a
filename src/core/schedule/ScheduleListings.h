#pragma once

// The two schedule listings and the group view's menu rule. The zone
// listing shows a zone's schedules, a zone schedule and the users' copies
// of it once; the group listing shows one group's members in one zone with
// their schedules. Rows go to a report sink in listing order. User-interface
// thread only.

#include "core/db/ReportSink.h"

#include <string>

// The zone listing's query: distinct type, day code, window and the user's
// names of the zone's rows below type 11, ordered so that equal type and
// day code come together.
std::string ZoneScheduleQuery(int zone);
// Rows "Type", "Name", "Day Code", "Start Time", "End Time"; membership rows
// (window "0" or empty) and repeats of the last type and day code (other
// than user schedules) are skipped. True when the query ran.
bool FillZoneSchedules(ReportSink &sink, int zone);

// Rows "User ID", "Name", "Type", "Day Code", "Start Time", "End Time" of
// the members of the group in the zone, by user ID. True when the query ran.
bool FillGroupSchedules(ReportSink &sink, int zone, int group);

// The context menu of the group view for a row with these texts.
enum class GroupScheduleMenu {
    None,
    AddOnly,      // a member without schedule
    Full,         // "&Edit Schedule", "Add &Schedule", "&Remove Schedule"
    FullNoRemove, // as Full, "&Remove Schedule" disabled: a copy of the group's schedule
};
// onRow: whether the click hit a row; typeText and dayText: its "Type" and
// "Day Code" texts.
GroupScheduleMenu GroupScheduleMenuFor(int zone, int group, bool onRow, const QString &typeText,
                                       const QString &dayText);
