/*
 * Converts between the stored month-and-day text and the zero-based positions of two lists, with
 * the day list and the limit on a kept day both resting on DaysInMonth.
 */
#include "core/records/HolidayDates.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// atoi gives 0 for text that has no leading digits, so an empty date yields position -1 in both
// index functions.
int integerValue(const QString &text)
{
    return std::atoi(text.toUtf8().constData());
}

} // namespace

const QStringList &HolidayMonthNames()
{
    static const QStringList names = {
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    return names;
}

int DaysInMonth(int month, int year)
{
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return year % 4 == 0 ? 29 : 28;
    default:
        return 31;
    }
}

QStringList HolidayDayTexts(int month, int year)
{
    QStringList days;
    for (int day = 1; day <= DaysInMonth(month, year); ++day)
        days.append(QString::number(day));
    return days;
}

QString HolidayDateText(int monthIndex, int dayIndex)
{
    // Indexes 11 and 23 give "1224"; the zero padding keeps the month in the first two characters,
    // where HolidayMonthIndex cuts it out.
    return QString::asprintf("%02d%02d", monthIndex + 1, dayIndex + 1);
}

int HolidayMonthIndex(const QString &date)
{
    return integerValue(date.left(2)) - 1;
}

int HolidayDayIndex(const QString &date)
{
    return integerValue(date.mid(2, 2)) - 1;
}

int KeptDayIndex(int dayIndex, int month, int year)
{
    // Index 30 carried into February 2023 becomes min(30, 27) = 27, the 28th.
    return std::min(dayIndex, DaysInMonth(month, year) - 1);
}
