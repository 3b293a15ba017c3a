// Saving the facility dialog: validation, the stored hash, and the writes by
// dialog mode, on a real database.

#include "FacilityFixture.h"

#include "core/app/FacilityRecord.h"
#include "core/app/FacilitySave.h"
#include "core/app/PasswordHash.h"
#include "core/app/ProcessState.h"
#include "core/db/EditRights.h"
#include "core/tree/TreeView.h"

namespace
{

class FacilitySaveTest : public FacilityFixture
{
  protected:
    void SetUp() override
    {
        // The base set-up takes the rights away, so they are granted after it; the other way round
        // the saves would be refused.
        FacilityFixture::SetUp();
        processState().editRights = EditRights::All; // as the logon sequence leaves them
    }
};

// Runs every wrong input in mode 4, which creates the record, and in mode 2, which changes it. The
// first input lacks a name and also has two different passwords, yet expects the name message
// alone: the name is checked first and one message ends the check.
TEST_P(FacilitySaveTest, InvalidInputKeepsTheDialogOpenAndWritesNothing)
{
    struct Input {
        QString name, password, confirm, message;
    };
    const QString name = QStringLiteral("Tower");
    const QString nameMissing = QStringLiteral("Name is mandatory!");
    const QString mismatch = QStringLiteral("Password Checking Error!");
    for (int mode : {4, 2}) {
        // A password typed in just one of the two fields is a mismatch, whichever field it is,
        // unlike two empty fields in mode 2, which keep the stored hash. "a" against "A" shows
        // that the comparison minds case.
        for (const Input &input :
             {Input{QString(), QStringLiteral("a"), QStringLiteral("b"), nameMissing},
              Input{name, QStringLiteral("a"), QStringLiteral("b"), mismatch},
              Input{name, QStringLiteral("a"), QString(), mismatch},
              Input{name, QString(), QStringLiteral("a"), mismatch},
              Input{name, QStringLiteral("a"), QStringLiteral("A"), mismatch}}) {
            // The prompter collects texts across calls; without this the second input would find
            // two messages.
            m_prompter->clear();
            EXPECT_EQ(SaveFacility(mode, input.name, input.password, input.confirm),
                      FacilitySaveOutcome::Invalid);
            EXPECT_EQ(m_prompter->texts(), QStringList{input.message});
        }
    }
    EXPECT_EQ(db().rowCount(QStringLiteral("tFacility")), 0);
}

TEST_P(FacilitySaveTest, CreatingKeepsTheNameAsTypedAndOnlyTheHash)
{
    // The quote, the percent sign, the underscore and the brackets mean something in SQL text or
    // patterns, and the ü lies outside ASCII; the name must come back unchanged all the same.
    const QString name = QStringLiteral(u"50% Tür_[1]'s");
    const QString password = QStringLiteral("ABCDEFGHIJklmnop1234");
    EXPECT_EQ(SaveFacility(4, name, password, password), FacilitySaveOutcome::Written);

    FacilityRecord record;
    ASSERT_EQ(ReadFacility(&record), SelectResult::Row);
    EXPECT_EQ(record.name, name);
    EXPECT_TRUE(IsPasswordHash(record.pwd)) << record.pwd;
    EXPECT_EQ(VerifyPassword(record.pwd, password), PasswordMatch::Yes);
    // The record read by the program and the row read by plain SQL must hold the same hash.
    EXPECT_EQ(record.pwd, storedPassword());
    EXPECT_TRUE(m_prompter->prompts().isEmpty());
}

TEST_P(FacilitySaveTest, ModifyingWithEmptyPasswordFieldsKeepsTheStoredHash)
{
    ASSERT_EQ(
        SaveFacility(4, QStringLiteral("Tower"), QStringLiteral("old"), QStringLiteral("old")),
        FacilitySaveOutcome::Written);
    // Hashes are salted, so hashing "old" again would give another string. Finding this very
    // string after the change shows that the password was left alone.
    const std::string hash = storedPassword();

    EXPECT_EQ(SaveFacility(2, QStringLiteral("North Tower"), QString(), QString()),
              FacilitySaveOutcome::Written);
    EXPECT_EQ(facilityRow(), QStringLiteral("North Tower|") + QString::fromStdString(hash));

    // With both fields filled the same mode replaces the hash, and the old password stops
    // matching.
    EXPECT_EQ(SaveFacility(2, QStringLiteral("North Tower"), QStringLiteral("new"),
                           QStringLiteral("new")),
              FacilitySaveOutcome::Written);
    EXPECT_EQ(VerifyPassword(storedPassword(), QStringLiteral("new")), PasswordMatch::Yes);
    EXPECT_EQ(VerifyPassword(storedPassword(), QStringLiteral("old")), PasswordMatch::No);
}

TEST_P(FacilitySaveTest, AFailedOrRefusedWriteClosesTheDialogWithTheRecordUnchanged)
{
    // Creating needs the Add right, which is left out here, so the save is refused with a message
    // before a row appears.
    processState().editRights = EditRights::Modify | EditRights::Delete;
    EXPECT_EQ(SaveFacility(4, QStringLiteral("Tower"), QStringLiteral("a"), QStringLiteral("a")),
              FacilitySaveOutcome::NotWritten);
    EXPECT_EQ(m_prompter->texts(),
              QStringList{QStringLiteral("You don't have authority on add/modify/delete!!!")});
    EXPECT_EQ(db().rowCount(QStringLiteral("tFacility")), 0);

    processState().editRights = EditRights::All;
    prepare(QStringLiteral("insert into tFacility (id, name, pwd) values (1, 'Tower', 'x')"));
    EXPECT_EQ(SaveFacility(4, QStringLiteral("Other"), QStringLiteral("a"), QStringLiteral("a")),
              FacilitySaveOutcome::NotWritten); // the row exists: the insert fails
    // The old name and pwd are still there, so a failed create does not turn into an update of the
    // existing row.
    EXPECT_EQ(facilityRow(), QStringLiteral("Tower|x"));
}

// Takes the place of the tree view in the process state and counts the rebuilds a save asks for.
class CountingTree : public TreeView
{
  public:
    void RefreshTree() override { ++rebuilds; }
    int rebuilds = 0;
};

// The count goes 0 after the create in mode 4, 1 after the change in mode 2, and stays 1 after an
// invalid and a refused save.
TEST_P(FacilitySaveTest, OnlyAWriteOutsideTheFirstRunRebuildsTheTree)
{
    CountingTree tree;
    processState().tree.view = &tree;
    const QString pw = QStringLiteral("pw");
    EXPECT_EQ(SaveFacility(4, QStringLiteral("Tower"), pw, pw), FacilitySaveOutcome::Written);
    EXPECT_EQ(tree.rebuilds, 0);
    EXPECT_EQ(SaveFacility(2, QStringLiteral("North"), QString(), QString()),
              FacilitySaveOutcome::Written);
    EXPECT_EQ(tree.rebuilds, 1);
    EXPECT_EQ(SaveFacility(2, QString(), pw, pw), FacilitySaveOutcome::Invalid);
    // Add alone does not cover a change in mode 2, so the valid input below is refused for its
    // rights.
    processState().editRights = EditRights::Add;
    EXPECT_EQ(SaveFacility(2, QStringLiteral("South"), pw, pw), FacilitySaveOutcome::NotWritten);
    EXPECT_EQ(tree.rebuilds, 1);
    // The process state keeps a plain pointer to the local tree, so it is taken out before the
    // tree goes out of scope.
    processState().tree.view = nullptr;
}

// Supplies the database backends; googletest runs the TEST_P cases of a suite only when the suite
// is instantiated.
VIGILO_BACKENDS(FacilitySaveTest);

} // namespace
