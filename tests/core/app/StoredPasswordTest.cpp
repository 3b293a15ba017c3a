// What the facility record keeps of the password, by the width of
// tFacility.pwd, and a logon that must not end the session, on a real
// database.

#include "FacilityFixture.h"

#include "core/app/FacilityRecord.h"
#include "core/app/FacilitySave.h"
#include "core/app/LogonSequence.h"
#include "core/app/PasswordHash.h"
#include "core/app/ProcessState.h"
#include "core/db/ColumnSize.h"
#include "core/db/DbLoss.h"
#include "core/db/EditRights.h"
#include "support/FilePermissionsRespected.h"

#include <QFile>

namespace
{

const QString kTyped = QStringLiteral("secret");

class StoredPasswordTest : public FacilityFixture
{
  protected:
    void SetUp() override
    {
        FacilityFixture::SetUp();
        processState().editRights = EditRights::All;
    }
    // tFacility as a database made by hand with the column's original size.
    void narrowColumn()
    {
        prepare(QStringLiteral("drop table tFacility"));
        prepare(QStringLiteral("create table tFacility (id integer, name varchar(20), "
                               "pwd varchar(20))"));
    }
    int widenMessages()
    {
        return static_cast<int>(m_prompter->texts().filter(QStringLiteral("--upgrade")).size());
    }
};

TEST_P(StoredPasswordTest, TheCatalogTellsTheColumnsWidth)
{
    EXPECT_EQ(ReadColumnSize("tFacility", "pwd"), 128);
    EXPECT_EQ(ReadColumnSize("tFacility", "nosuchcolumn"), std::nullopt);
    narrowColumn();
    EXPECT_EQ(ReadColumnSize("tFacility", "pwd"), 20);
    EXPECT_EQ(GetDbState(), DbState::Ok);
}

TEST_P(StoredPasswordTest, AWideColumnKeepsOnlyTheHashAndSaysNothing)
{
    ASSERT_EQ(SaveFacility(4, QStringLiteral("Tower"), kTyped, kTyped),
              FacilitySaveOutcome::Written);
    EXPECT_TRUE(IsPasswordHash(storedPassword()));
    EXPECT_TRUE(m_prompter->texts().isEmpty());
}

// The write is never refused for the hash's length, the session goes on,
// and the administrator hears once per run how to widen the column.
TEST_P(StoredPasswordTest, ANarrowColumnKeepsThePasswordAsTypedAndSaysSoOnce)
{
    narrowColumn();
    ASSERT_EQ(SaveFacility(4, QStringLiteral("Tower"), kTyped, kTyped),
              FacilitySaveOutcome::Written);
    EXPECT_EQ(storedPassword(), kTyped.toStdString());
    EXPECT_EQ(widenMessages(), 1);
    EXPECT_NE(GetDbState(), DbState::Unusable);
    EXPECT_FALSE(DatabaseLost());

    ASSERT_EQ(SaveFacility(2, QStringLiteral("North"), kTyped, kTyped),
              FacilitySaveOutcome::Written);
    EXPECT_EQ(CheckLogonPassword(kTyped), LogonOutcome::LoggedOn);
    EXPECT_EQ(storedPassword(), kTyped.toStdString());
    EXPECT_EQ(widenMessages(), 1);
    EXPECT_EQ(ProbeFacility(), SelectResult::Row);
    EXPECT_EQ(facilityRow(), QStringLiteral("North|secret"));
}

VIGILO_BACKENDS(StoredPasswordTest);

class ReadOnlyLogonTest : public FacilityFixture
{
};

// A password kept as typed in a read-only file: the logon's upgrade is
// refused, and the session still reads.
TEST_P(ReadOnlyLogonTest, TheRefusedUpgradeLeavesTheDatabaseUsable)
{
    if (GetParam() != TestBackend::SQLite)
        GTEST_SKIP() << "a read-only file is SQLite's";
    prepare(QStringLiteral("insert into tFacility (id, name, pwd) values (1, 'Tower', 'secret')"));
    db().disconnect();
    ASSERT_TRUE(QFile::setPermissions(db().sqlitePath(), QFile::ReadOwner | QFile::ReadGroup));
    const FilePermissionsRespected respected;
    ASSERT_TRUE(db().connect());
    processState().editRights = 0;

    EXPECT_EQ(CheckLogonPassword(kTyped), LogonOutcome::LoggedOn);
    EXPECT_NE(GetDbState(), DbState::Unusable);
    EXPECT_FALSE(DatabaseLost());
    EXPECT_EQ(ProbeFacility(), SelectResult::Row);
    EXPECT_EQ(storedPassword(), kTyped.toStdString());
    db().disconnect();
}

VIGILO_BACKENDS(ReadOnlyLogonTest);

} // namespace
