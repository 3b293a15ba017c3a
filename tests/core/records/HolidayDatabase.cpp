/*
 * Gives each holiday test a scripted prompter on top of the connected database, and reaches
 * tHoliday directly, without the operations under test.
 */
#include "HolidayDatabase.h"

#include "core/app/ProcessState.h"

void HolidayDatabase::SetUp()
{
    DatabaseTest::SetUp();
    m_prompter.emplace();
}

void HolidayDatabase::TearDown()
{
    m_prompter.reset();
    DatabaseTest::TearDown();
}

void HolidayDatabase::addHoliday(int id, const QString &name, const QString &start,
                                 const QString &end)
{
    const QString statement =
        QStringLiteral("insert into tHoliday (id, name, start_date, end_date) "
                       "values (%1, '%2', '%3', '%4')")
            .arg(id)
            .arg(name, start, end);
    prepare(statement);
}

QStringList HolidayDatabase::holidayRows()
{
    // A failed query yields a marker row, so it can't pass for an empty table.
    return db()
        .raw()
        .rows(QStringLiteral("select id, name, start_date, end_date from tHoliday order by id"))
        .value_or(QStringList{QStringLiteral("<failed>")});
}
