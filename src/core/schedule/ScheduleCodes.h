#pragma once

// The codes of a schedule row as the person sees them: the type names, the
// day code names of the dialog's list and of the listings, and the time
// window of eight digits with its two "HH:mm"-like halves. Pure functions,
// any thread.

#include <QString>
#include <QStringList>

namespace ScheduleType
{
inline constexpr int Basic = 1;
inline constexpr int Passage = 2;
inline constexpr int Group4 = 4;
inline constexpr int Group5 = 5;
inline constexpr int User = 10;
} // namespace ScheduleType

// "Basic", "Passage", "Group4", "Group5", "User"; empty for any other code.
QString ScheduleTypeName(int type);
// The code of one of those names; 0 for any other text.
int ScheduleTypeCode(const QString &name);

// The items of the dialog's "Day Code" list, code 1 first.
QStringList DayCodeItems();
// The name of a day code in the listings ("Holiday" for 12); empty for any
// code outside 1 to 13.
QString DayCodeListName(int dayCode);
// The code of a listing's day code name; 0 for any other text.
int DayCodeOfListName(const QString &name);

// "%02d%02d%02d%02d" of start hour and minute, end hour and minute.
QString WindowText(int startHour, int startMinute, int endHour, int endMinute);
// "%02d:%02d" of the hour and minute digits of one half of a window (0 the
// start, 1 the end); digits that are missing read as 0.
QString WindowHalfText(const QString &window, int half);
// The window written back from two listed times ("HH:mm"), start first.
QString WindowOfTimes(const QString &start, const QString &end);
// Hour and minute of one half of a window, as C reads two digits.
int WindowHour(const QString &window, int half);
int WindowMinute(const QString &window, int half);
