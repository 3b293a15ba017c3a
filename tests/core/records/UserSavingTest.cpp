// Adding, loading, modifying users and changing the GGM's ID, checked row by
// row in tUser and tGroupSchedule.

#include "UserFixture.h"

#include "core/app/ProcessState.h"
#include "core/db/EditRights.h"
#include "core/records/UserRecords.h"
#include "core/records/UserSave.h"
#include "core/records/UserTable.h"

namespace
{

// Adding a user and changing the GGM's ID must refuse a taken ID with the same text.
const QString kTaken = QStringLiteral("Already registerd ID. Input new ID.");

// Starts from NewUserRecord, so the fields not set here, among them the fingerprint data, keep the
// values of a new user without enrolment. Tests change single fields on top of this.
UserRecord person(int id, int group)
{
    UserRecord record = NewUserRecord();
    record.id = id;
    record.fname = QStringLiteral("Mia");
    record.lname = QStringLiteral("Berg");
    record.validtype = QStringLiteral("1");
    record.seculevel = QStringLiteral("0");
    record.g_id = group;
    return record;
}

class UserSaving : public UserFixture
{
  protected:
    // Groups 4 and 5 placed in zones (one group row per zone: which row a
    // select finds first among several is the database's choice); group 0
    // and the GGM with rows too, which a new user of theirs must not get.
    void placeGroups()
    {
        addRow(1, 4, 0, 4);
        // An ordinary member's row in the same zone as the group's own row. A copy that did not
        // limit itself to user 0 would give the new user two rows for zone 1.
        addRow(1, 4, 1211, 4, QStringLiteral("0"));
        addRow(3, 4, 0, 4);
        addRow(2, 5, 0, 5, QStringLiteral("3"), QStringLiteral("'08001700'"));
        addRow(7, 0, 0, 0);
        addRow(2, 1, 1111, 1);
        // Group 1 has a row of its own with a day code and time, so the empty result expected for
        // group 1 comes from the rule and not from a lack of rows to copy.
        addRow(2, 1, 0, 1, QStringLiteral("5"), QStringLiteral("'09001800'"));
    }
};

struct CopyCase {
    int group;
    QStringList rows; // the new user's tGroupSchedule rows
};

TEST_P(UserSaving, NewUserGetsTheGroupsRowOfEachZoneOnlyAboveGroupOne)
{
    placeGroups();
    // Group 4 has rows in zones 1 and 3, so its new user gets two, with the null day code turned
    // into 0. Group 5 passes on day code 3 and its time unchanged. Groups 0 and 1 pass on nothing.
    const CopyCase cases[] = {
        {4, {QStringLiteral("1|4|2222|4|0|NULL"), QStringLiteral("3|4|2222|4|0|NULL")}},
        {5, {QStringLiteral("2|5|2222|5|3|08001700")}},
        {0, {}},
        {1, {}},
    };
    for (const CopyCase &c : cases) {
        // Each case adds the same ID, so the user and the memberships of the case before must go,
        // or AddUser would refuse 2222 as taken.
        remove(QStringLiteral("tUser where id = 2222"));
        remove(QStringLiteral("tGroupSchedule where uid = 2222"));
        // The sink keeps adding to its list, so without this the second case would see two view
        // switches.
        m_sink.views.clear();
        EXPECT_EQ(AddUser(person(2222, c.group), &m_sink), SaveOutcome::Written) << c.group;
        EXPECT_EQ(userRow(2222), QStringList{QStringLiteral("2222|%1|Mia|Berg|1").arg(c.group)});
        EXPECT_EQ(membership(2222), c.rows) << c.group;
        EXPECT_EQ(m_sink.views, QList<PaneView>{PaneView::Groups});
    }
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_P(UserSaving, NewUserIsStoredWholeAndLoadsBackTheSame)
{
    UserRecord record = person(1234, 4);
    record.validtype = QStringLiteral("2");
    record.seculevel = QStringLiteral("7");
    record.cardnum = QStringLiteral("00112233445566");
    // A letter outside ASCII and a percent sign must both survive the way into the statement and
    // back.
    record.fname = QStringLiteral("Ünal 100%");
    // Four leading bytes and two blocks of 800 make the 1604 bytes expected below; the 2 in the
    // first byte matches the two blocks.
    record.fpdata = QByteArray(4 + 2 * 800, '\0');
    record.fpdata[0] = 2;
    // The pattern includes zero bytes, for example at 256, where 256 * 7 = 1792 is a multiple of
    // 256. Data cut at the first zero would therefore not load back equal.
    for (int i = 4; i < record.fpdata.size(); ++i)
        record.fpdata[i] = char(i * 7);
    record.fpname = QByteArray(40, '\x01');
    ASSERT_EQ(AddUser(record, nullptr), SaveOutcome::Written);
    // Compares the whole record, so a column that is left out or mixed up on either the way in or
    // the way out is noticed.
    EXPECT_EQ(LoadUser(1234), record);
    EXPECT_EQ(rows(QStringLiteral("select length(fpdata), length(fpimage), length(fpname) "
                                  "from tUser")),
              QStringList{QStringLiteral("1604|4|40")});
    EXPECT_TRUE(m_sink.views.isEmpty()); // no sink: the first run's Add GGM
    // An ID without a row gives an empty result and not a blank record.
    EXPECT_EQ(LoadUser(1235), std::nullopt);
}

TEST_P(UserSaving, UserWithoutEnrolmentHasACountOfZero)
{
    ASSERT_EQ(AddUser(person(1111, 0), &m_sink), SaveOutcome::Written);
    // The lengths a new record brings along: its fpdata is only the four leading bytes with no
    // block after them. The test before stores 40 bytes of fpname, so 104 is not forced on other
    // data.
    EXPECT_EQ(rows(QStringLiteral("select length(fpdata), length(fpimage), length(fpname) "
                                  "from tUser")),
              QStringList{QStringLiteral("4|4|104")});
    // Reads through the optional without a check, which the ASSERT on the insert above makes
    // possible.
    EXPECT_EQ(EnrolledFingerprintCount(LoadUser(1111)->fpdata), 0);
}

TEST_P(UserSaving, TakenIdIsRefusedAndNothingIsWritten)
{
    placeGroups();
    // The existing user is in group 0 and the new one would be in group 4, which has rows to copy.
    // An overwrite would show in the group and name, and a copy made before the ID check would
    // show in the memberships.
    addUser(2222, 0);
    EXPECT_EQ(AddUser(person(2222, 4), &m_sink), SaveOutcome::Invalid);
    EXPECT_EQ(prompts(), QStringList{kTaken});
    EXPECT_EQ(userRow(2222), QStringList{QStringLiteral("2222|0|F2222|L2222|1")});
    EXPECT_TRUE(membership(2222).isEmpty());
    EXPECT_TRUE(m_sink.views.isEmpty());
}

TEST_P(UserSaving, RefusedInsertCopiesNothingAndShowsNoView)
{
    placeGroups();
    processState().editRights = EditRights::Modify | EditRights::Delete;
    // NotWritten tells a save that the database layer turned down from Invalid, which is a record
    // refused before the insert. In both cases the memberships may be copied only after the insert
    // has gone through.
    EXPECT_EQ(AddUser(person(2222, 4), &m_sink), SaveOutcome::NotWritten);
    EXPECT_EQ(prompts(),
              QStringList{QStringLiteral("You don't have authority on add/modify/delete!!!")});
    EXPECT_TRUE(userRow(2222).isEmpty());
    EXPECT_TRUE(membership(2222).isEmpty());
    EXPECT_TRUE(m_sink.views.isEmpty());
}

TEST_P(UserSaving, ModifyingRewritesTheRowAndLeavesTheMembership)
{
    addUser(1211, 4, QStringLiteral("2"));
    addRow(1, 4, 1211, 4, QStringLiteral("0"));
    UserRecord record = person(1211, 4);
    record.lname = QStringLiteral("Lind");
    EXPECT_EQ(ModifyUser(record, m_sink), SaveOutcome::Written);
    // The loaded record must equal the one passed in, so all its fields are rewritten, not just
    // the changed last name.
    EXPECT_EQ(LoadUser(1211), record);
    // The row written above is still there once and unchanged; a modify neither copies the group's
    // rows again nor removes the member's own.
    EXPECT_EQ(membership(1211), QStringList{QStringLiteral("1|4|1211|4|0|NULL")});
    EXPECT_EQ(m_sink.views, QList<PaneView>{PaneView::Groups});
}

class GgmIdChange : public UserFixture
{
  protected:
    void SetUp() override
    {
        UserFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addUser(1111, 1);
        addRow(1, 1, 1111, 1);
        addRow(2, 1, 1111, 1);
        // The group's own row differs from the GGM's rows in day code and time, so a test can tell
        // whether new memberships come from the old GGM or from the group.
        addRow(1, 1, 0, 1, QStringLiteral("5"), QStringLiteral("'09001800'"));
        // A row of another group, there to show that replacing the GGM leaves it alone.
        addRow(1, 4, 0, 4);
    }
};

TEST_P(GgmIdChange, NewIdLeavesNoTraceOfTheOld)
{
    UserRecord record = person(2222, 1);
    EXPECT_EQ(ChangeGgmId(record, 1111, m_sink), SaveOutcome::Written);
    EXPECT_TRUE(userRow(1111).isEmpty());
    EXPECT_TRUE(membership(1111).isEmpty());
    EXPECT_EQ(userRow(2222), QStringList{QStringLiteral("2222|1|Mia|Berg|1")});
    // Both zones carry null day code and time, as the old GGM's rows did. Had they been copied
    // from the group's row, zone 1 would show 5 and 09001800 and zone 2 would be missing.
    EXPECT_EQ(membership(2222), QStringList({QStringLiteral("1|1|2222|1|NULL|NULL"),
                                             QStringLiteral("2|1|2222|1|NULL|NULL")}));
    // The rows of groups 1 and 4 themselves, both with user 0, must outlive the change; only the
    // rows of user 1111 go.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from tGroupSchedule where uid = 0")),
              QStringList{QStringLiteral("2")});
    EXPECT_EQ(m_sink.views, QList<PaneView>{PaneView::Groups});
}

// With an unchanged ID the GGM's own row must not count as a taken ID, and the memberships must
// not be removed along with an old record.
TEST_P(GgmIdChange, SameIdSavesAsAModify)
{
    UserRecord record = person(1111, 1);
    EXPECT_EQ(ChangeGgmId(record, 1111, m_sink), SaveOutcome::Written);
    EXPECT_EQ(userRow(1111), QStringList{QStringLiteral("1111|1|Mia|Berg|1")});
    EXPECT_EQ(membership(1111).size(), 2);
}

TEST_P(GgmIdChange, TakenNewIdIsRefused)
{
    addUser(2222, 4);
    EXPECT_EQ(ChangeGgmId(person(2222, 1), 1111, m_sink), SaveOutcome::Invalid);
    EXPECT_EQ(prompts(), QStringList{kTaken});
    EXPECT_EQ(userRow(1111), QStringList{QStringLiteral("1111|1|F1111|L1111|1")});
    // The refusal comes before any change, so the old GGM keeps both zones and user 2222 of group
    // 4 gains none.
    EXPECT_EQ(membership(1111).size(), 2);
    EXPECT_TRUE(membership(2222).isEmpty());
}

// A refused insert leaves the old GGM whole and writes no memberships for
// an ID that has no row.
TEST_P(GgmIdChange, RefusedInsertKeepsTheOldRecord)
{
    // The right to delete is kept while the right to add is missing. If the old record were
    // deleted before the insert, that delete would succeed and the checks below would find 1111
    // gone.
    processState().editRights = EditRights::Modify | EditRights::Delete;
    EXPECT_EQ(ChangeGgmId(person(2222, 1), 1111, m_sink), SaveOutcome::NotWritten);
    EXPECT_EQ(prompts(),
              QStringList{QStringLiteral("You don't have authority on add/modify/delete!!!")});
    EXPECT_EQ(userRow(1111), QStringList{QStringLiteral("1111|1|F1111|L1111|1")});
    EXPECT_EQ(membership(1111).size(), 2);
    EXPECT_TRUE(userRow(2222).isEmpty());
    EXPECT_TRUE(membership(2222).isEmpty());
    EXPECT_TRUE(m_sink.views.isEmpty());
}

// The dialog's OK: the ID text is checked before any save, whatever the
// mode; the first run's Add GGM shows no view.
TEST_P(GgmIdChange, DialogSaveChecksTheIdTextFirst)
{
    // The cases run in order on one database and build on each other: the first two write nothing,
    // the third adds 2222 and the last turns 1111 into 3333. The default answer serves the cases
    // that ask no question.
    const struct {
        UserDialogKind kind;
        QString idText;
        int id;
        SaveOutcome outcome;
        QStringList prompts;
        QList<PaneView> views;
        PromptAnswer answer = PromptAnswer::Ok;
    } cases[] = {
        {UserDialogKind::AddUser,
         QString(),
         0,
         SaveOutcome::Invalid,
         {QStringLiteral("ID is mandatory!")},
         {}},
        {UserDialogKind::ModifyGgm,
         QStringLiteral("333"),
         333,
         SaveOutcome::Invalid,
         {QStringLiteral("Wrong ID Length")},
         {}},
        {UserDialogKind::AddGgm, QStringLiteral("2222"), 2222, SaveOutcome::Written, {}, {}},
        {UserDialogKind::ModifyGgm,
         QStringLiteral("3333"),
         3333,
         SaveOutcome::Written,
         {QStringLiteral("User 3333 has no enrolled fingerprint.\nSave anyway?")},
         {PaneView::Groups},
         PromptAnswer::Yes},
    };
    for (const auto &c : cases) {
        // Clears the prompts before queueing the answer, so each case sees only its own messages
        // and has its own answer ready.
        m_prompter->get().clear();
        m_prompter->get().queueAnswer(c.answer);
        m_sink.views.clear();
        // 1111 is the ID the GGM had when the dialog opened. The last case needs it to find the
        // record that 3333 replaces.
        EXPECT_EQ(SaveUser(c.kind, c.idText, person(c.id, 1), 1111, &m_sink), c.outcome)
            << c.idText.toStdString();
        EXPECT_EQ(prompts(), c.prompts) << c.idText.toStdString();
        EXPECT_EQ(m_sink.views, c.views) << c.idText.toStdString();
    }
    // 1111 is gone and 333 never arrived, which leaves the added 2222 and the changed 3333.
    EXPECT_EQ(rows(QStringLiteral("select id from tUser order by id")),
              (QStringList{QStringLiteral("2222"), QStringLiteral("3333")}));
}

// The warnings come after the ID check and a taken ID; No writes nothing,
// Yes saves. The card number is found as a bound text on every back end.
TEST_P(GgmIdChange, WarningsNameTheCardHolderAndNoWritesNothing)
{
    UserRecord holder = person(4444, 4);
    holder.fname = QStringLiteral("Ann");
    // The quotes in the name and the card number would end a text literal early if the values were
    // pasted into the SQL. They must also reach the message unchanged.
    holder.lname = QStringLiteral("O'Lee");
    holder.validtype = QStringLiteral("2");
    holder.cardnum = QStringLiteral("12'3");
    ASSERT_EQ(AddUser(holder, nullptr), SaveOutcome::Written);
    // The same card number under another ID. This user has no fingerprint either, but with type 2
    // only the held card is asked about, as the single expected prompt shows.
    UserRecord card = person(2345, 4);
    card.validtype = QStringLiteral("2");
    card.cardnum = QStringLiteral("12'3");
    const QString held =
        QStringLiteral("Card number 12'3 is already held by user 4444 (Ann O'Lee).\nSave anyway?");
    const QString unenrolled =
        QStringLiteral("User 2345 has no enrolled fingerprint.\nSave anyway?");
    // The same record is tried with Ask and with Skip, so the missing question in the last case is
    // due to the setting alone.
    const struct {
        UserRecord record;
        EnrolmentWarning enrolment;
        QStringList prompts;
    } cases[] = {
        {card, EnrolmentWarning::Ask, {held}},
        {person(2345, 4), EnrolmentWarning::Ask, {unenrolled}},
        {person(2345, 4), EnrolmentWarning::Skip, {}},
    };
    for (const auto &c : cases) {
        // Removes only the user under test; the card holder 4444 has to stay for the first case to
        // have a conflict.
        remove(QStringLiteral("tUser where id = 2345"));
        remove(QStringLiteral("tGroupSchedule where uid = 2345"));
        m_prompter->get().clear();
        // No answer is queued for this first try, and a case with a question must come back as
        // Invalid with nothing written. Only the Skip case, which asks nothing, is saved at once.
        EXPECT_EQ(SaveUser(UserDialogKind::AddUser, QStringLiteral("2345"), c.record, 0, &m_sink,
                           c.enrolment),
                  c.prompts.isEmpty() ? SaveOutcome::Written : SaveOutcome::Invalid);
        EXPECT_EQ(prompts(), c.prompts);
        // The Skip case has already stored 2345, so a second save would run into a taken ID.
        if (c.prompts.isEmpty())
            continue;
        EXPECT_TRUE(userRow(2345).isEmpty());
        // Repeats the same save with Yes waiting. The first try must have left no row behind, or
        // this one would be refused.
        m_prompter->get().queueAnswer(PromptAnswer::Yes);
        EXPECT_EQ(SaveUser(UserDialogKind::AddUser, QStringLiteral("2345"), c.record, 0, &m_sink),
                  SaveOutcome::Written);
        EXPECT_FALSE(userRow(2345).isEmpty());
    }
    // The holder's own change and a taken ID ask nothing.
    m_prompter->get().clear();
    // The card number is found in the table, but under the user's own ID, so it does not count as
    // held by someone else.
    EXPECT_EQ(SaveUser(UserDialogKind::ModifyUser, QStringLiteral("4444"), holder, 0, &m_sink),
              SaveOutcome::Written);
    // This record now has both a taken ID and a held card number. Only the message about the ID
    // may appear, which fixes the order of the two checks.
    card.id = 4444;
    EXPECT_EQ(SaveUser(UserDialogKind::AddUser, QStringLiteral("4444"), card, 0, &m_sink),
              SaveOutcome::Invalid);
    // The list covers both saves since the last clear: nothing from the modify and one message
    // from the add.
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("Already registerd ID. Input new ID.")});
}

// The two suites are registered apart because GgmIdChange starts each test with a stored GGM,
// while UserSaving starts without users.
VIGILO_BACKENDS(UserSaving);
VIGILO_BACKENDS(GgmIdChange);

} // namespace
