// Adding, renaming and deleting groups, checked row by row in the database.

#include "GroupLockFixture.h"

#include "core/app/ProcessState.h"
#include "core/db/EditRights.h"
#include "core/records/GroupRecords.h"

namespace
{

// The text is compared exactly, including the space after the line break.
const QString kUsersQuestion = QStringLiteral(
    "There are users assigned to this group.\n Do you want to keep them in the system?");
constexpr PaneView kFacilityView = PaneView::Facility;

class GroupRecords : public GroupLockFixture
{
  protected:
    QStringList groups() { return rows(QStringLiteral("select id, name from tGroup order by id")); }
};

// The groups 0 and 1 exist in a new database and are not offered. The candidates are 2 to 5, less
// those already in tGroup.
TEST_P(GroupRecords, AddListOffersTheFreeNumbersInOrder)
{
    EXPECT_EQ(AddableGroupNumbers(), (std::vector<int>{2, 3, 4, 5}));
    addGroup(2, QStringLiteral("GM"));
    addGroup(4, QStringLiteral("Staff"));
    EXPECT_EQ(AddableGroupNumbers(), (std::vector<int>{3, 5}));
    addGroup(3, QStringLiteral("Passage"));
    addGroup(5, QStringLiteral("Guests"));
    EXPECT_TRUE(AddableGroupNumbers().empty());
}

TEST_P(GroupRecords, AddingInsertsTheRowAndRebuildsTheTree)
{
    // Success means three things together: the outcome Written, the new row and one rebuild of the
    // tree.
    EXPECT_EQ(AddGroup(3, QStringLiteral("Passage")), SaveOutcome::Written);
    EXPECT_EQ(groups(), QStringList({QStringLiteral("0|Unassigned"), QStringLiteral("1|GGM"),
                                     QStringLiteral("3|Passage")}));
    EXPECT_EQ(m_tree.refreshes, 1);
    EXPECT_TRUE(m_prompter->prompts().isEmpty());
}

// Invalid is the outcome after a message, and the existing row keeps its name.
TEST_P(GroupRecords, AddingAnExistingNumberSaysSoAndWritesNothing)
{
    addGroup(4, QStringLiteral("Staff"));
    EXPECT_EQ(AddGroup(4, QStringLiteral("Other")), SaveOutcome::Invalid);
    EXPECT_EQ(m_prompter->texts(),
              QStringList{QStringLiteral("Already registerd ID. Input new ID.")});
    EXPECT_EQ(groups().last(), QStringLiteral("4|Staff"));
    EXPECT_EQ(m_tree.refreshes, 0);
}

TEST_P(GroupRecords, RefusedInsertClosesWithoutRebuild)
{
    // Without any edit right the insert is refused. The outcome is NotWritten, unlike the Invalid
    // of an entry the user can correct.
    processState().editRights = 0;
    EXPECT_EQ(AddGroup(2, QStringLiteral("GM")), SaveOutcome::NotWritten);
    EXPECT_EQ(groups().size(), 2);
    EXPECT_EQ(m_tree.refreshes, 0);
}

TEST_P(GroupRecords, RenamingKeepsTheNumberAndTheZoneRows)
{
    addGroup(4, QStringLiteral("Staff"));
    addUser(1111, 4);
    addMembership(1, 4, 0);
    addMembership(1, 4, 1111);
    addMembership(2, 4, 0);
    EXPECT_EQ(RenameGroup(4, QStringLiteral("Crew")), SaveOutcome::Written);
    EXPECT_EQ(groups().last(), QStringLiteral("4|Crew"));
    // The rows of the group itself (user 0) and of its user are all still there: a rename touches
    // the name and no membership.
    EXPECT_EQ(rows(QStringLiteral("select zid, gid, uid from tGroupSchedule order by zid, uid")),
              QStringList(
                  {QStringLiteral("1|4|0"), QStringLiteral("1|4|1111"), QStringLiteral("2|4|0")}));
    EXPECT_EQ(m_tree.refreshes, 1);
}

TEST_P(GroupRecords, RenamingAGroupInNoZoneStillRebuildsTheTree)
{
    addGroup(5, QStringLiteral("Guests"));
    EXPECT_EQ(RenameGroup(5, QStringLiteral("Visitors")), SaveOutcome::Written);
    EXPECT_EQ(groups().last(), QStringLiteral("5|Visitors"));
    EXPECT_EQ(m_tree.refreshes, 1);
}

// The name is checked first, so one entry never gives two messages: with the name missing and
// "123" as the ID, only the name is reported. An ID text may be empty or two characters long, like
// "04", while three are refused.
TEST_P(GroupRecords, ValidationMessagesInOrder)
{
    struct Case {
        QString name, idText, message;
    };
    const Case cases[] = {
        {QString(), QString(), QStringLiteral("Name is mandatory!")},
        {QString(), QStringLiteral("123"), QStringLiteral("Name is mandatory!")},
        {QStringLiteral("Staff"), QStringLiteral("123"), QStringLiteral("Wrong ID Length")},
        {QStringLiteral("Staff"), QStringLiteral("04"), QString()},
        {QStringLiteral("Staff"), QString(), QString()},
    };
    for (const Case &c : cases) {
        // The prompter collects messages, so those of the case before have to go first.
        m_prompter->clear();
        EXPECT_EQ(ValidateGroupEntry(c.name, c.idText), c.message.isEmpty());
        EXPECT_EQ(m_prompter->texts(),
                  c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

// Group 4 with users 1111 and 1112 in zones 1 and 2, group 5 with user
// 1113 in zone 1.
class DeletingAGroup : public GroupLockFixture
{
  protected:
    // Seven membership rows result, five of group 4 and two of group 5. Group 5 is there to show
    // that deleting group 4 leaves its neighbour alone.
    void populate()
    {
        addGroup(4, QStringLiteral("Staff"));
        addGroup(5, QStringLiteral("Guests"));
        addUser(1111, 4);
        addUser(1112, 4);
        addUser(1113, 5);
        addMembership(1, 4, 0);
        addMembership(1, 4, 1111);
        addMembership(1, 4, 1112);
        addMembership(2, 4, 0);
        addMembership(2, 4, 1111);
        addMembership(1, 5, 0);
        addMembership(1, 5, 1113);
    }
    QStringList users() { return rows(QStringLiteral("select id, g_id from tUser order by id")); }
    QStringList schedules()
    {
        return rows(
            QStringLiteral("select zid, gid, uid from tGroupSchedule order by zid, gid, uid"));
    }
    // The tests expect this after every DeleteGroup, also when it was cancelled or refused.
    // Exactly one switch and one rebuild are allowed.
    void expectFacilityViewThenRebuild()
    {
        EXPECT_EQ(m_sink.views, QList<PaneView>{kFacilityView});
        EXPECT_EQ(m_tree.refreshes, 1);
    }
};

struct AnswerCase {
    PromptAnswer answer;
    QStringList users;
    bool groupDeleted;
};

// Yes keeps the users and moves them to group 0, No deletes them with the group, and Cancel
// changes nothing. With Yes the users' membership rows go as well, so "1111|0" is left in tUser
// with no row in tGroupSchedule.
TEST_P(DeletingAGroup, AnswersYesNoAndCancel)
{
    const QStringList untouchedSchedules = {"1|4|0",    "1|4|1111", "1|4|1112", "1|5|0",
                                            "1|5|1113", "2|4|0",    "2|4|1111"};
    const QStringList otherGroupOnly = {"1|5|0", "1|5|1113"};
    const AnswerCase cases[] = {
        {PromptAnswer::Yes, {"1111|0", "1112|0", "1113|5"}, true},
        {PromptAnswer::No, {"1113|5"}, true},
        {PromptAnswer::Cancel, {"1111|4", "1112|4", "1113|5"}, false},
    };
    for (const AnswerCase &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // All cases share one database, so the rows are put back to the same start each time.
        // Groups 0 and 1 stay, as in a new database. The records of prompts, views and rebuilds
        // are cleared too, because they are checked for exact counts.
        empty(QStringLiteral("tUser"));
        empty(QStringLiteral("tGroupSchedule"));
        db().raw().exec(QStringLiteral("delete from tGroup where id > 1"));
        populate();
        m_prompter->clear();
        m_sink.views.clear();
        m_tree.refreshes = 0;

        // The answer must be queued before the question is asked.
        m_prompter->queueAnswer(c.answer);
        const GroupUsersChoice choice = AskGroupUsersChoice(4);
        ASSERT_EQ(m_prompter->prompts().size(), 1);
        EXPECT_EQ(m_prompter->prompts().first().text, kUsersQuestion);
        EXPECT_EQ(m_prompter->prompts().first().buttons, PromptButtons::YesNoCancel);
        EXPECT_EQ(DeleteGroup(4, choice, m_sink), c.groupDeleted);

        EXPECT_EQ(users(), c.users);
        EXPECT_EQ(schedules(), c.groupDeleted ? otherGroupOnly : untouchedSchedules);
        EXPECT_EQ(rows(QStringLiteral("select count(*) from tGroup where id = 4")),
                  QStringList{c.groupDeleted ? QStringLiteral("0") : QStringLiteral("1")});
        expectFacilityViewThenRebuild();
    }
}

// Group 2 has a row in zone 3 but no users, so there is nothing to ask. Its zone row still has to
// be deleted with it.
TEST_P(DeletingAGroup, WithoutUsersAsksNothing)
{
    addGroup(2, QStringLiteral("GM"));
    addMembership(3, 2, 0);
    populate();
    const GroupUsersChoice choice = AskGroupUsersChoice(2);
    EXPECT_EQ(choice, GroupUsersChoice::NoUsers);
    EXPECT_TRUE(DeleteGroup(2, choice, m_sink));
    EXPECT_TRUE(m_prompter->prompts().isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select count(*) from tGroupSchedule where gid = 2")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(rows(QStringLiteral("select count(*) from tGroup where id = 2")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(users().size(), 3);
    expectFacilityViewThenRebuild();
}

TEST_P(DeletingAGroup, WithoutDeleteAuthorityNothingIsDeleted)
{
    // The rows are added before the rights are narrowed to adding and modifying.
    populate();
    processState().editRights = EditRights::Add | EditRights::Modify;
    m_prompter->queueAnswer(PromptAnswer::No);
    // The choice is an argument, so the question is asked before DeleteGroup runs. That is why the
    // message about authority comes second.
    EXPECT_FALSE(DeleteGroup(4, AskGroupUsersChoice(4), m_sink));
    EXPECT_EQ(m_prompter->texts(),
              QStringList({kUsersQuestion, QStringLiteral("You don't have authority on "
                                                          "add/modify/delete!!!")}));
    // The answer was No, which would delete the users. They and all seven membership rows remain,
    // so the refusal comes before any of the deletions takes effect.
    EXPECT_EQ(users(), QStringList({"1111|4", "1112|4", "1113|5"}));
    EXPECT_EQ(schedules().size(), 7);
    expectFacilityViewThenRebuild();
}

// A failed query must not pass for a group without users, since that choice would let the deletion
// go ahead unasked. Cancel is the choice that changes nothing.
TEST_P(DeletingAGroup, UnreadableUsersCountAsCancel)
{
    populate();
    SetDbState(DbState::Unusable);
    EXPECT_EQ(AskGroupUsersChoice(4), GroupUsersChoice::Cancel);
    EXPECT_TRUE(m_prompter->prompts().isEmpty());
}

// Each fixture class needs an instantiation of its own to run its tests.
VIGILO_BACKENDS(GroupRecords);
VIGILO_BACKENDS(DeletingAGroup);

} // namespace
