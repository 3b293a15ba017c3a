#include "HolidayDatabase.h"

#include "core/app/ProcessState.h"

void HolidayDatabase::SetUp()
{
    resetProcessState();
    m_prompter.emplace();
    QString reason;
    if (!TestDatabase::available(GetParam(), &reason))
        GTEST_SKIP() << reason.toStdString();
    m_db = std::make_unique<TestDatabase>(GetParam());
    ASSERT_TRUE(m_db->ready()) << m_db->error().toStdString();
    ASSERT_TRUE(m_db->connect());
}

void HolidayDatabase::TearDown()
{
    m_db.reset();
    m_prompter.reset();
}

void HolidayDatabase::addHoliday(int id, const QString &name, const QString &start,
                                 const QString &end)
{
    const QString statement =
        QStringLiteral("insert into tHoliday (id, name, start_date, end_date) "
                       "values (%1, '%2', '%3', '%4')")
            .arg(id)
            .arg(name, start, end);
    ASSERT_TRUE(db().raw().exec(statement)) << db().raw().error().toStdString();
}

QStringList HolidayDatabase::holidayRows()
{
    return db()
        .raw()
        .rows(QStringLiteral("select id, name, start_date, end_date from tHoliday order by id"))
        .value_or(QStringList{QStringLiteral("<failed>")});
}

std::string holidayBackendName(const ::testing::TestParamInfo<TestBackend> &info)
{
    return TestDatabase::backendName(info.param).toStdString();
}
