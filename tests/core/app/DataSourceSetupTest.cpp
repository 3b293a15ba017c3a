/*
 * Checks how SetupDataSourceIn registers a folder's SQLite file as the system data source AUDIT,
 * and what it does when the file or a usable driver is missing. Each test starts without an AUDIT
 * entry and with its own temporary folder, passes a list of driver names, then reads the entry
 * back through OdbcSystemIni and the messages from the scripted prompter. Two tests go on to
 * ConnectDatabase, so the entry has to work and not just be there.
 */
#include "core/app/DataSourceSetup.h"

#include "OdbcSystemIni.h"
#include "core/app/ProcessState.h"
#include "core/db/DbConnection.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

class DataSourceSetupTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The system data source outlives the test, so an entry left by an earlier one would break
        // the checks that expect an empty Driver.
        OdbcSystemIni::removeAudit();
        ASSERT_TRUE(m_folder.isValid());
    }
    void TearDown() override
    {
        // The process state holds the connection, so it is closed before that state is reset.
        DisconnectDatabase();
        resetProcessState();
    }

    QString databasePath() const { return m_folder.filePath(kDatabaseFileName); }
    void createDatabaseFile() const
    {
        QFile file(databasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)); // an empty file is an empty SQLite database
    }

    QTemporaryDir m_folder;
    ScopedPrompter m_prompter;
};

TEST_F(DataSourceSetupTest, MissingDatabaseFileRegistersNothingAndSaysNothing)
{
    EXPECT_FALSE(SetupDataSourceIn(m_folder.path(), sqliteDriverNames()));
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(kDatabaseFileName)); // a folder is not the file
    EXPECT_FALSE(SetupDataSourceIn(m_folder.path(), sqliteDriverNames()));

    EXPECT_TRUE(m_prompter->prompts().isEmpty());
    EXPECT_TRUE(OdbcSystemIni::auditEntry("Driver").isEmpty());
}

TEST_F(DataSourceSetupTest, RegistersTheFileUnderTheRegisteredDriverName)
{
    createDatabaseFile();

    ASSERT_TRUE(SetupDataSourceIn(m_folder.path(), sqliteDriverNames()));

    EXPECT_EQ(OdbcSystemIni::auditEntry("Driver"), QStringLiteral("SQLite3"));
    EXPECT_EQ(OdbcSystemIni::auditEntry("Database"), databasePath());
    EXPECT_EQ(OdbcSystemIni::auditEntry("Description"), QStringLiteral("SQLite3 Standard"));
    EXPECT_TRUE(m_prompter->prompts().isEmpty());
    // The connection finds and opens the new system data source.
    EXPECT_TRUE(ConnectDatabase());
}

TEST_F(DataSourceSetupTest, FallsBackToTheDriverLibraryWhenTheNameIsNotRegistered)
{
    createDatabaseFile();
    const QString library = sqliteDriverNames().last();

    // The first name is refused, so the Driver entry read back below shows that the next one in
    // the list was tried and taken.
    ASSERT_TRUE(SetupDataSourceIn(m_folder.path(), {QStringLiteral("NoSuchDriver"), library}));

    EXPECT_EQ(OdbcSystemIni::auditEntry("Driver"), library);
    EXPECT_TRUE(ConnectDatabase());
}

TEST_F(DataSourceSetupTest, ShowsTheInstallerErrorWhenEveryDriverIsRefused)
{
    createDatabaseFile();

    EXPECT_FALSE(SetupDataSourceIn(m_folder.path(), {QStringLiteral("NoSuchDriver"),
                                                     QStringLiteral("/nonexistent/driver.so")}));

    // Two refused drivers give one message, not one each, and leave no entry behind.
    ASSERT_EQ(m_prompter->prompts().size(), 1);
    const Prompt &prompt = m_prompter->prompts().first();
    EXPECT_EQ(prompt.caption, kAppCaption);
    EXPECT_FALSE(prompt.text.isEmpty());
    EXPECT_LE(prompt.text.size(), 100);
    EXPECT_TRUE(OdbcSystemIni::auditEntry("Driver").isEmpty());
}

} // namespace
