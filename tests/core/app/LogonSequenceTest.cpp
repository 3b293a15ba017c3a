// The first-run and logon sequence and the logon's password check, on a real
// database.

#include "FacilityFixture.h"

#include "core/app/FacilitySave.h"
#include "core/app/LogonSequence.h"
#include "core/app/PasswordHash.h"
#include "core/app/ProcessState.h"
#include "core/db/EditRights.h"

namespace
{

const QString kTwenty = QStringLiteral("ABCDEFGHIJklmnop1234"); // 20 characters

class LogonSequenceTest : public FacilityFixture
{
  protected:
    // An opener that records its dialog and the dialog mode it found.
    DialogOpener opener(const char *dialog, bool result)
    {
        // The mode is read when a step calls the opener, not when the test makes it, so the note
        // shows what the step set beforehand. The dialog name is captured as a pointer and must
        // outlive the opener, as a string literal does.
        return [this, dialog, result] {
            m_opened << QStringLiteral("%1 in mode %2").arg(dialog).arg(processState().dialogMode);
            return result;
        };
    }

    QStringList m_opened;
};

// Runs the three steps in their order on an empty database. The logon step finds no facility, so
// it passes without opening its dialog, although that opener would return false, and grants all
// rights. The save inside the facility step depends on those rights.
TEST_P(LogonSequenceTest, FirstStartAsksForTheFacilityThenAMasterUserNeverTheLogon)
{
    EXPECT_TRUE(RunLogonStep(opener("logon", false)));
    EXPECT_EQ(processState().editRights, EditRights::All);
    // The facility dialog's OK, as the dialog runs it.
    EXPECT_TRUE(RunFacilityStep([this] {
        m_opened << QStringLiteral("facility in mode %1").arg(processState().dialogMode);
        return SaveFacility(processState().dialogMode, QStringLiteral("Tower"), kTwenty, kTwenty) ==
               FacilitySaveOutcome::Written;
    }));
    EXPECT_TRUE(RunMasterUserStep(opener("user", true)));

    EXPECT_EQ(m_opened, QStringList({"facility in mode 4", "user in mode 4"}));
    // The argument goes into the query after "from", so a condition can be passed along with the
    // table name.
    EXPECT_EQ(db().rowCount(QStringLiteral("tFacility where id = 1 and name = 'Tower'")), 1);
    // Getting through the first run is not a logon: no password was checked, and the flag stays
    // false.
    EXPECT_FALSE(processState().loggedOn);
    EXPECT_TRUE(m_prompter->prompts().isEmpty());
}

// With a facility row the logon step returns what its dialog returns. The facility step then
// passes without its dialog: its opener would return false and leave a third note, but m_opened
// holds the two logon calls alone.
TEST_P(LogonSequenceTest, WithAFacilityTheLogonDialogDecides)
{
    prepare(QStringLiteral("insert into tFacility (id, name, pwd) values (1, 'Tower', 'x')"));
    EXPECT_FALSE(RunLogonStep(opener("logon", false)));
    EXPECT_TRUE(RunLogonStep(opener("logon", true)));
    EXPECT_TRUE(RunFacilityStep(opener("facility", false)));
    EXPECT_EQ(m_opened, QStringList({"logon in mode 0", "logon in mode 0"}));
    EXPECT_EQ(processState().editRights, EditRights::All);
}

TEST_P(LogonSequenceTest, OnlyAUserOfGroupOneCountsAsMasterUser)
{
    // Ann is in group 4, so the step still sees no master user and opens the user dialog.
    prepare(QStringLiteral("insert into tUser (id, g_id, fname) values (1111, 4, 'Ann')"));
    EXPECT_FALSE(RunMasterUserStep(opener("user", false))); // cancelled: no master user yet
    EXPECT_FALSE(RunMasterUserStep(DialogOpener{}));        // no user dialog to open
    // A step that ends without a master user leaves mode 4 set and grants no rights.
    EXPECT_EQ(processState().dialogMode, 4);
    EXPECT_EQ(processState().editRights, 0);

    prepare(QStringLiteral("insert into tUser (id, g_id, fname) values (1112, 1, 'Bo')"));
    // Bo is in group 1, so the step passes although the opener would return false.
    EXPECT_TRUE(RunMasterUserStep(opener("user", false)));
    // The single note comes from the cancelled call further up; the last call opened nothing.
    EXPECT_EQ(m_opened, QStringList({"user in mode 4"}));
    EXPECT_EQ(processState().editRights, EditRights::All);
}

// With the connection closed no step can find out whether its record exists. Each one then passes
// without opening a dialog instead of asking for a record that may well be there.
TEST_P(LogonSequenceTest, FailingStatementsLetEveryStepThroughWithAllRights)
{
    db().disconnect();
    EXPECT_TRUE(RunLogonStep(opener("logon", false)));
    processState().editRights = 0;
    EXPECT_TRUE(RunFacilityStep(opener("facility", false)));
    // Cleared again so that the check below shows the rights granted by the master user step
    // itself, not those left by an earlier step.
    processState().editRights = 0;
    EXPECT_TRUE(RunMasterUserStep(opener("user", false)));
    EXPECT_EQ(processState().editRights, EditRights::All);
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_P(LogonSequenceTest, TheTwentyCharacterPasswordLogsOnAndCaseMatters)
{
    // Saving needs rights that the fixture has taken away. They are cleared again after the save,
    // so that the later checks show what the logon grants.
    processState().editRights = EditRights::All;
    ASSERT_EQ(SaveFacility(4, QStringLiteral("Tower"), kTwenty, kTwenty),
              FacilitySaveOutcome::Written);
    processState().editRights = 0;

    // The wrong case and the first 19 of the 20 characters both fail, so the password is neither
    // folded to one case nor cut short when compared.
    EXPECT_EQ(CheckLogonPassword(kTwenty.toLower()), LogonOutcome::Failure);
    EXPECT_EQ(CheckLogonPassword(kTwenty.left(19)), LogonOutcome::Failure);
    EXPECT_FALSE(processState().loggedOn);
    EXPECT_EQ(processState().editRights, 0);

    EXPECT_EQ(CheckLogonPassword(kTwenty), LogonOutcome::LoggedOn);
    EXPECT_TRUE(processState().loggedOn);
    EXPECT_EQ(processState().editRights, EditRights::All);
}

TEST_P(LogonSequenceTest, APasswordStoredAsTypedIsReplacedByItsHashAtLogon)
{
    prepare(QStringLiteral("insert into tFacility (id, name, pwd) values (1, 'Tower', 'Open')"));
    // A failed logon must leave the stored text as it is; it is replaced only after a match.
    EXPECT_EQ(CheckLogonPassword(QStringLiteral("open")), LogonOutcome::Failure);
    EXPECT_EQ(storedPassword(), "Open");

    EXPECT_EQ(CheckLogonPassword(QStringLiteral("Open")), LogonOutcome::LoggedOn);
    const std::string hash = storedPassword();
    EXPECT_TRUE(hash.starts_with("$argon2id$")) << hash;
    EXPECT_EQ(VerifyPassword(hash, QStringLiteral("Open")), PasswordMatch::Yes);
    EXPECT_TRUE(m_prompter->prompts().isEmpty()); // the upgrade was not refused

    // From then on the hash is checked and kept.
    processState().editRights = 0;
    EXPECT_EQ(CheckLogonPassword(QStringLiteral("Open")), LogonOutcome::LoggedOn);
    // Hashing again would give a new salt and another string, so an equal string shows that this
    // logon wrote no new hash.
    EXPECT_EQ(storedPassword(), hash);
}

TEST_P(LogonSequenceTest, WithoutAFacilityRowTheLogonDoesNothing)
{
    // Without a row there is nothing to compare with, which is a different outcome from a wrong
    // password. An empty password must not pass for a match here, and no message is shown.
    EXPECT_EQ(CheckLogonPassword(QString()), LogonOutcome::Unreadable);
    EXPECT_FALSE(processState().loggedOn);
    EXPECT_EQ(processState().editRights, 0);
    EXPECT_TRUE(m_prompter->prompts().isEmpty());
}

VIGILO_BACKENDS(LogonSequenceTest);

} // namespace
