/*
 * Runs InitInstance inside the test process and checks where it stops, which messages it shows and
 * that ExitInstance releases what was set up. The parameterised cases vary whether a database file
 * exists and whether the scanner fails, each in its own folder, made current for the run. The last
 * test holds the instance lock itself and expects a silent refusal. Current folder, environment
 * variable, data source and process state are shared by the whole process, so the tests set or
 * restore them around each run.
 */
#include "core/app/Startup.h"

#include "OdbcSystemIni.h"
#include "core/app/DataSourceSetup.h"
#include "core/app/InstanceLock.h"
#include "core/app/ProcessState.h"
#include "core/db/DbConnection.h"
#include "fplib/FpLib.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

// Start-up in this process goes as far as the transport library, which is not
// on this program's search path; the program itself is started in the GUI
// tests.
struct Case {
    // Becomes part of the test name, so it must be unique and made of letters, digits or
    // underscores, as googletest demands.
    const char *name;
    bool databaseFile;
    bool scannerFails;
    StartupOutcome outcome;
    // The complete list of messages in the order they appear; one too many fails the case as well.
    QStringList prompts;
    // The state after InitInstance and before ExitInstance, which takes the library down again.
    bool fingerprintLibraryUp;
};

// googletest picks this overload up when it reports a parameter, so a failure shows the case name
// instead of raw bytes.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class StartupTest : public testing::TestWithParam<Case>
{
  protected:
    void SetUp() override
    {
        // The first case needs a system without the data source, so an entry registered by an
        // earlier case has to go.
        OdbcSystemIni::removeAudit();
        ASSERT_TRUE(m_folder.isValid());
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(m_folder.path());
    }
    void TearDown() override
    {
        ::unsetenv("VIGILO_FPLIB_FAIL");
        // Leaves the temporary folder before m_folder is destroyed and deletes it.
        QDir::setCurrent(m_previousFolder);
        // The test body has already called this, so ExitInstance must bear a second call. It comes
        // before the reset because it works from the process state.
        ExitInstance(0);
        resetProcessState();
    }
    void createDatabaseFile() const
    {
        QFile file(m_folder.filePath(kDatabaseFileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir m_folder;
    QString m_previousFolder;
    ScopedPrompter m_prompter;
};

TEST_P(StartupTest, StopsWithItsMessagesInOrder)
{
    const Case &c = GetParam();
    if (c.databaseFile)
        createDatabaseFile();
    if (c.scannerFails)
        ::setenv("VIGILO_FPLIB_FAIL", "1", 1);
    bool windowOpened = false;

    // The assignment yields true, so an opened window would be recorded and also reported to
    // start-up as a success.
    EXPECT_EQ(InitInstance([&] { return windowOpened = true; }), c.outcome);

    EXPECT_EQ(m_prompter->texts(), c.prompts);
    EXPECT_FALSE(windowOpened);
    EXPECT_EQ(processState().startup.fingerprintLibrary, c.fingerprintLibraryUp);
    // Called here, ahead of TearDown, so that the checks below see the state that shut-down leaves
    // and not the one after the reset.
    ExitInstance(0);
    EXPECT_TRUE(processState().db.connection == SQL_NULL_HDBC);
    EXPECT_EQ(processState().db.lock, nullptr);
    // Shut-down released the fingerprint library, or never touched it.
    EXPECT_EQ(FPMExitLibrary(), kFpmNotInitialised);
}

// The cases also fix the order of the steps. Without a data source start-up fails before the
// fingerprint library is up, though the scanner works. A failing scanner gives a message but does
// not stop start-up, so the third case goes on to the transport message.
INSTANTIATE_TEST_SUITE_P(Steps, StartupTest,
                         testing::Values(Case{"noDataSourceAndNoFile",
                                              false,
                                              false,
                                              StartupOutcome::Failed,
                                              {QStringLiteral("Can't Set ODBC Entry!")},
                                              false},
                                         Case{"transportMissing",
                                              true,
                                              false,
                                              StartupOutcome::Aborted,
                                              {QStringLiteral("libTALON4xxFP.so not find!")},
                                              true},
                                         Case{"scannerAndTransportMissing",
                                              true,
                                              true,
                                              StartupOutcome::Aborted,
                                              {QStringLiteral("FingerPrint Library load fail!!"),
                                               QStringLiteral("libTALON4xxFP.so not find!")},
                                              false}),
                         [](const testing::TestParamInfo<Case> &info) {
                             return std::string(info.param.name);
                         });

TEST(StartupSecondCopyTest, RefusesSilentlyWithoutTouchingAnything)
{
    OdbcSystemIni::removeAudit();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // With the file in place the data source step would have what it needs, so the refusal has to
    // come from the lock.
    QFile(folder.filePath(kDatabaseFileName)).open(QIODevice::WriteOnly);
    const QString previousFolder = QDir::currentPath();
    QDir::setCurrent(folder.path());
    // Plays the copy that is already running, by holding the lock in the folder that start-up
    // itself uses.
    InstanceLock running(InstanceLock::runtimeFolder());
    ASSERT_EQ(running.outcome(), InstanceLock::Outcome::Acquired);
    ScopedPrompter prompter;

    const StartupOutcome outcome = InitInstance([] { return true; });
    // Shut-down must also cope with a start-up that was refused before it set up anything.
    ExitInstance(0);
    QDir::setCurrent(previousFolder);

    EXPECT_EQ(outcome, StartupOutcome::Refused);
    EXPECT_TRUE(prompter->prompts().isEmpty());
    EXPECT_EQ(processState().db.lock, nullptr);
    EXPECT_TRUE(processState().db.environment == SQL_NULL_HENV);
    // Still empty although the database file was there: the lock is checked before the data source
    // is registered.
    EXPECT_TRUE(OdbcSystemIni::auditEntry("Database").isEmpty());
    EXPECT_EQ(FPMExitLibrary(), kFpmNotInitialised);
    resetProcessState();
}

} // namespace
