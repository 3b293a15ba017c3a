#pragma once

// The dates of a holiday: month and day, stored as the four characters
// "%02d%02d" (1224 for 24 December), chosen in the holiday dialog from a
// month list ("January" ... "December") and a day list ("1" ... N) by their
// positions, first item 0. Pure functions, any thread.

#include <QString>
#include <QStringList>

// "January" ... "December".
const QStringList &HolidayMonthNames();

// Days of the month (1 to 12): 30 for April, June, September and November;
// for February 29 when the year is divisible by 4, else 28; 31 otherwise.
int DaysInMonth(int month, int year);
// The day list of the month: "1" ... DaysInMonth.
QStringList HolidayDayTexts(int month, int year);

// "%02d%02d" of month index + 1 and day index + 1.
QString HolidayDateText(int monthIndex, int dayIndex);
// The integer value of characters 1-2 less one, and of characters 3-4 less
// one: the list positions of a stored date.
int HolidayMonthIndex(const QString &date);
int HolidayDayIndex(const QString &date);

// A day position kept across a change of month, moved back to the month's
// last day where the month is shorter (31 January becomes 29 or 28
// February), so that a saved date is always a day of its month.
int KeptDayIndex(int dayIndex, int month, int year);
