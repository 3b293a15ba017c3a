/*
 * Translates schedule codes to display names and back through two constant tables, and packs or
 * unpacks time windows as digit strings. Both directions search the same tables, so a listed name
 * leads back to its code. Window digits go through one lenient reader that returns a number even
 * for short or malformed text.
 */
#include "core/schedule/ScheduleCodes.h"

#include <array>
#include <utility>

namespace
{

constexpr std::array<std::pair<int, const char *>, 5> kTypeNames = {{
    {ScheduleType::Basic, "Basic"},
    {ScheduleType::Passage, "Passage"},
    {ScheduleType::Group4, "Group4"},
    {ScheduleType::Group5, "Group5"},
    {ScheduleType::User, "User"},
}};

// The position decides the code, index 0 being code 1, so inserting or reordering entries
// renumbers the day codes.
constexpr std::array<const char *, 13> kDayItems = {
    "Monday",  "Tuesday", "Wednesday",     "Thursday",     "Friday",   "Saturday", "Sunday",
    "Weekday", "Weekend", "Even Weekdays", "Odd Weekdays", "Holidays", "All Days"};

// Must stay in step with kDayItems: code 12 is index 11, "Holidays".
constexpr int kHolidayCode = 12;

// The integer value of two characters from the given position, as atoi
// reads them (leading digits only).
int twoDigits(const QString &text, int position)
{
    // For "0830", position 0 gives 8 and position 2 gives 30. A position past the end gives 0,
    // because the size is tested before the character is read.
    int value = 0;
    for (int i = position; i < position + 2 && i < text.size() && text[i].isDigit(); ++i)
        value = value * 10 + text[i].digitValue();
    return value;
}

} // namespace

QString ScheduleTypeName(int type)
{
    for (const auto &[code, name] : kTypeNames)
        if (code == type)
            return QString::fromLatin1(name);
    return QString();
}

int ScheduleTypeCode(const QString &name)
{
    for (const auto &[code, typeName] : kTypeNames)
        if (name == QLatin1String(typeName))
            return code;
    // No entry of kTypeNames uses 0, so it can stand for no match.
    return 0;
}

QStringList DayCodeItems()
{
    QStringList items;
    for (const char *item : kDayItems)
        items.append(QString::fromLatin1(item));
    return items;
}

QString DayCodeListName(int dayCode)
{
    if (dayCode < 1 || dayCode > static_cast<int>(kDayItems.size()))
        return QString();
    if (dayCode == kHolidayCode)
        return QStringLiteral("Holiday");
    return QString::fromLatin1(kDayItems[static_cast<std::size_t>(dayCode - 1)]);
}

int DayCodeOfListName(const QString &name)
{
    // Compares with the listing names, not the table, so "Holiday" finds 12 while the dialog's
    // "Holidays" finds nothing.
    for (int code = 1; code <= static_cast<int>(kDayItems.size()); ++code)
        if (name == DayCodeListName(code))
            return code;
    return 0;
}

QString WindowText(int startHour, int startMinute, int endHour, int endMinute)
{
    return QString::asprintf("%02d%02d%02d%02d", startHour, startMinute, endHour, endMinute);
}

int WindowHour(const QString &window, int half)
{
    // Each half takes four digits: half 1 of "08301745" starts at position 4 and gives 17.
    return twoDigits(window, 4 * half);
}

int WindowMinute(const QString &window, int half)
{
    return twoDigits(window, 4 * half + 2);
}

QString WindowHalfText(const QString &window, int half)
{
    return QString::asprintf("%02d:%02d", WindowHour(window, half), WindowMinute(window, half));
}

QString WindowOfTimes(const QString &start, const QString &end)
{
    // Minutes start at position 3, past the colon: "08:30" and "17:45" give "08301745".
    return WindowText(twoDigits(start, 0), twoDigits(start, 3), twoDigits(end, 0),
                      twoDigits(end, 3));
}
