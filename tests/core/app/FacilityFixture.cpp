#include "FacilityFixture.h"

#include "core/app/ProcessState.h"

void FacilityFixture::SetUp()
{
    QString reason;
    if (!TestDatabase::available(GetParam(), &reason))
        GTEST_SKIP() << reason.toStdString();
    m_db = std::make_unique<TestDatabase>(GetParam());
    ASSERT_TRUE(m_db->ready()) << m_db->error().toStdString();
    ASSERT_TRUE(m_db->connect());
    processState().editRights = 0;
}

void FacilityFixture::TearDown()
{
    m_db.reset();
    processState().loggedOn = false;
    processState().dialogMode = 0;
}

void FacilityFixture::prepare(const QString &statement)
{
    ASSERT_TRUE(db().raw().exec(statement))
        << statement.toStdString() << ": " << db().raw().error().toStdString();
}

std::optional<QString> FacilityFixture::facilityRow()
{
    const std::optional<QStringList> rows =
        db().raw().rows(QStringLiteral("select name, pwd from tFacility where id = 1"));
    if (!rows || rows->isEmpty())
        return std::nullopt;
    return rows->first();
}

std::string FacilityFixture::storedPassword()
{
    return db()
        .raw()
        .scalar(QStringLiteral("select pwd from tFacility"))
        .value_or(QString())
        .toStdString();
}
