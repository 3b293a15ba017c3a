#pragma once

// The holiday record (table tHoliday): a named period of the year, given by
// month and day only, that recurs every year. Views and dialogs find a
// holiday by its name, which may repeat; the id is only the row's key.
// Everything goes through the statement helpers, so the writes ask the edit
// authority and a failed statement shows no message of its own.
// User-interface thread.

#include <QString>

#include <optional>

// Characters of a holiday's name (the edit field's limit).
inline constexpr int kHolidayNameLength = 20;

// The list of the holiday view: name, start and end, by name.
inline constexpr char kHolidayListQuery[] =
    "select name, start_date, end_date from tHoliday order by name";

struct HolidayRecord {
    int id = 0;
    QString name;
    QString startDate; // "MMDD"
    QString endDate;   // "MMDD"
};

// The first of 1, 3, 5, 7 and 9 without a row; when all five are taken, 11,
// and when 11 is taken as well, the next odd id without a row (13, 15, ...),
// so that a further holiday is not refused by the key.
int ProposeHolidayId();

// InsertRow of tHoliday: id, name, start_date, end_date.
bool AddHoliday(int id, const QString &name, const QString &start, const QString &end);
// UpdateById of tHoliday for the id: name, start_date, end_date.
bool ModifyHoliday(int id, const QString &name, const QString &start, const QString &end);
// DeleteByText of tHoliday, column name: every holiday of that name.
bool DeleteHolidayByName(const QString &name);
// The first row whose name equals the name (bound as a parameter); none
// when there is no such row or the select failed.
std::optional<HolidayRecord> LoadHolidayByName(const QString &name);
