/*
 * Restores the prompter and the missing edit rights after the base set-up has run, and lets tests
 * read the stored facility row with plain SQL instead of through the functions they check.
 */
#include "FacilityFixture.h"

#include "core/app/ProcessState.h"

void FacilityFixture::SetUp()
{
    DatabaseTest::SetUp();
    processState().prompter = &m_prompter.get(); // the reset took it out
    processState().editRights = 0;                // as before the logon
}

std::optional<QString> FacilityFixture::facilityRow()
{
    const std::optional<QStringList> rows =
        db().raw().rows(QStringLiteral("select name, pwd from tFacility where id = 1"));
    // A failed statement and a missing row both come back as nullopt.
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
