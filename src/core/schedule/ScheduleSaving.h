#pragma once

// What the schedule dialog does on OK: the window from the two times, its
// validation ("Term addressing is not correct." for a start after the end;
// equal times pass), and the one operation of the mode over the row the
// caller handed over. After a success the zone schedule view (zone modes)
// or the group schedule view (user modes) is shown anew through the sink.
// User-interface thread only.

#include "core/records/SaveOutcome.h"

#include <QString>

class TreeCommandSink;

// The row the dialog works on, as its caller hands it over; type and day
// code are the previous ones of a row being changed (a day code of 0 or
// below stands for 13, "All Days").
struct ScheduleTarget {
    int zone = 0;
    int group = 0;
    int user = 0;
    QString userName;
    int type = 0;
    int dayCode = 0;
    QString window = QStringLiteral("00000000");
};

// The dialog's controls: the chosen type name, the day code list's index
// and the two times.
struct ScheduleForm {
    QString typeName;
    int dayIndex = 0;
    int startHour = 0;
    int startMinute = 0;
    int endHour = 0;
    int endMinute = 0;
};

// The day code a target stands for in the dialog: 13 for 0 or below.
int ShownDayCode(const ScheduleTarget &target);

SaveOutcome SaveSchedule(int mode, const ScheduleTarget &target, const ScheduleForm &form,
                         TreeCommandSink &sink);
