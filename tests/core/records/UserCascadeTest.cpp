// Deleting and moving users, and choosing the one user an edit opens,
// checked row by row in tUser and tGroupSchedule.

#include "UserFixture.h"

#include "core/app/ProcessState.h"
#include "core/db/EditRights.h"
#include "core/records/UserRecords.h"

namespace
{

const QString kNoUser = QStringLiteral("No user selected.");
const QString kReallyDelete = QStringLiteral("Do you really want to delete?");

class UserCascade : public UserFixture
{
  protected:
    // Group 4 in zones 1 and 2 with card user 1111 and fingerprint user
    // 1112; group 5 in zones 2 and 3; user 1113 of group 5.
    void SetUp() override
    {
        UserFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked here before rows are written to a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The last argument ends up as the last column of the user's row: 2 for the card user, 1
        // for the fingerprint users.
        addUser(1111, 4, QStringLiteral("2"));
        addUser(1112, 4, QStringLiteral("1"));
        addUser(1113, 5, QStringLiteral("1"));
        for (const int zone : {1, 2}) {
            addRow(zone, 4, 0, 4);
            addRow(zone, 4, 1111, 4, QStringLiteral("0"));
            addRow(zone, 4, 1112, 4, QStringLiteral("0"));
        }
        // Group 5 has its own day code and hours in zone 2, and user 1113 has different ones
        // there, so the tests can tell a schedule taken over from the group from the user's own.
        // With the six rows of group 4 this makes ten rows.
        addRow(2, 5, 0, 5, QStringLiteral("13"), QStringLiteral("'07001900'"));
        addRow(3, 5, 0, 5);
        addRow(2, 5, 1113, 10, QStringLiteral("1"), QStringLiteral("'08001200'"));
        addRow(3, 5, 1113, 5, QStringLiteral("0"));
    }
};

TEST_P(UserCascade, DeletingRemovesTheUserFromEveryZone)
{
    m_prompter->get().queueAnswer(PromptAnswer::Yes);
    EXPECT_EQ(DeleteUsers({1113}, m_sink), SaveOutcome::Written);
    EXPECT_EQ(prompts(), QStringList{kReallyDelete});
    EXPECT_EQ(m_prompter->get().prompts().front().buttons, PromptButtons::YesNo);
    EXPECT_TRUE(userRow(1113).isEmpty());
    EXPECT_TRUE(membership(1113).isEmpty());
    EXPECT_EQ(membership(1112).size(), 2);
    // Ten rows from SetUp less the two of user 1113.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from tGroupSchedule")),
              QStringList{QStringLiteral("8")});
    EXPECT_EQ(m_sink.views, QList<PaneView>{PaneView::Groups});
}

TEST_P(UserCascade, DeletingSeveralGoesThroughTheList)
{
    m_prompter->get().queueAnswer(PromptAnswer::Yes);
    EXPECT_EQ(DeleteUsers({1111, 1113}, m_sink), SaveOutcome::Written);
    EXPECT_EQ(rows(QStringLiteral("select id from tUser")), QStringList{QStringLiteral("1112")});
    EXPECT_EQ(rows(QStringLiteral("select count(*) from tGroupSchedule where uid in (1111, 1113)")),
              QStringList{QStringLiteral("0")});
}

TEST_P(UserCascade, DeletingNeedsAChoiceAndAYes)
{
    // An empty list is turned down before the question, so the No queued next is meant for the
    // second call, and the prompts show one message and one question in that order.
    EXPECT_EQ(DeleteUsers({}, m_sink), SaveOutcome::Invalid);
    m_prompter->get().queueAnswer(PromptAnswer::No);
    EXPECT_EQ(DeleteUsers({1113}, m_sink), SaveOutcome::NotWritten);
    EXPECT_EQ(prompts(), QStringList({kNoUser, kReallyDelete}));
    EXPECT_EQ(userRow(1113).size(), 1);
    EXPECT_EQ(membership(1113).size(), 2);
    EXPECT_TRUE(m_sink.views.isEmpty());
}

// A user whose row the database keeps keeps its memberships too.
TEST_P(UserCascade, RefusedDeleteKeepsTheMemberships)
{
    // Everything but the right to delete. The answer is Yes, so the refusal comes from the
    // statement on tUser, and the memberships must not be touched after it.
    processState().editRights = EditRights::Add | EditRights::Modify;
    m_prompter->get().queueAnswer(PromptAnswer::Yes);
    EXPECT_EQ(DeleteUsers({1113}, m_sink), SaveOutcome::NotWritten);
    EXPECT_EQ(userRow(1113).size(), 1);
    EXPECT_EQ(membership(1113).size(), 2);
    EXPECT_TRUE(m_sink.views.isEmpty());
}

// One move, with what it should return and what the tables should hold for all three users
// afterwards.
struct MoveCase {
    const char *name;
    std::vector<int> users;
    int target;
    SaveOutcome outcome;
    QStringList groups;   // "id|g_id" of the users 1111 to 1113
    QStringList rows1111; // the card user's rows afterwards
    QStringList rows1112; // the fingerprint user's rows afterwards
};

const QStringList kCardInFour = {QStringLiteral("1|4|1111|4|0|NULL"),
                                 QStringLiteral("2|4|1111|4|0|NULL")};
const QStringList kFingerInFour = {QStringLiteral("1|4|1112|4|0|NULL"),
                                   QStringLiteral("2|4|1112|4|0|NULL")};
// What a user gets on entering group 5: one row per zone of the group, with the day code and hours
// of the group's own row, the one with uid 0. The placeholder takes the user's id.
const QStringList kGroupFive = {QStringLiteral("2|5|%1|5|13|07001900"),
                                QStringLiteral("3|5|%1|5|0|NULL")};

QStringList filled(const QStringList &rows, int user)
{
    QStringList result;
    for (const QString &row : rows)
        result.append(row.arg(user));
    return result;
}

// Group 2 has no zones. A card user is not moved there, while a fingerprint user is and loses its
// rows. In the last case 1112 is moved first and 1111 is then passed over; the result is still
// Written. The table must stand below the lists it copies, since objects at namespace level in one
// file are initialized in order.
const MoveCase kMoves[] = {
    {"card user to group 2 stays",
     {1111},
     2,
     SaveOutcome::NotWritten,
     {"1111|4", "1112|4", "1113|5"},
     kCardInFour,
     kFingerInFour},
    {"card user to group 5 moves",
     {1111},
     5,
     SaveOutcome::Written,
     {"1111|5", "1112|4", "1113|5"},
     filled(kGroupFive, 1111),
     kFingerInFour},
    {"fingerprint user to group 2 leaves the zones",
     {1112},
     2,
     SaveOutcome::Written,
     {"1111|4", "1112|2", "1113|5"},
     kCardInFour,
     {}},
    {"a passed-over card user keeps the last update's refresh",
     {1112, 1111},
     0,
     SaveOutcome::Written,
     {"1111|4", "1112|0", "1113|5"},
     kCardInFour,
     {}},
};

class UserMove : public UserCascade
{
};

TEST_P(UserMove, MovesWhoMayGoAndRebuildsTheirRows)
{
    for (const MoveCase &c : kMoves) {
        // The framework has already run SetUp once, so each round takes that down first; the SetUp
        // of the last round is matched by the framework's own TearDown.
        TearDown(); // a fresh database for each case
        SetUp();
        // The recorders are members of the fixture and outlive the database, so they are reset by
        // hand.
        m_sink.views.clear();
        m_tree.refreshes = 0;
        EXPECT_EQ(MoveUsers(c.users, c.target, m_sink), c.outcome) << c.name;
        EXPECT_EQ(rows(QStringLiteral("select id, g_id from tUser order by id")), c.groups)
            << c.name;
        EXPECT_EQ(membership(1111), c.rows1111) << c.name;
        EXPECT_EQ(membership(1112), c.rows1112) << c.name;
        EXPECT_EQ(membership(1113).size(), 2) << c.name;
        // A written move brings one refresh and one view however many users are in the list; a
        // move that changes nobody brings neither.
        const bool refreshed = c.outcome == SaveOutcome::Written;
        EXPECT_EQ(m_tree.refreshes, refreshed ? 1 : 0) << c.name;
        EXPECT_EQ(m_sink.views, refreshed ? QList<PaneView>{PaneView::Groups} : QList<PaneView>{})
            << c.name;
        EXPECT_TRUE(prompts().isEmpty()) << c.name;
    }
}

// A user moved into the group it is in keeps its rows and its own
// schedules; the others in the list still move.
TEST_P(UserMove, TheOwnGroupLeavesTheUserAsItIs)
{
    // Read before the moves, so that the rows can be compared exactly afterwards.
    const QStringList rows1113 = membership(1113);
    EXPECT_EQ(MoveUsers({1113}, 5, m_sink), SaveOutcome::NotWritten);
    EXPECT_EQ(MoveUsers({1112, 1113}, 5, m_sink), SaveOutcome::Written);
    EXPECT_EQ(membership(1113), rows1113);
    // A rebuild from group 5 would have put 13 and 07001900 here; the user's own 1 and 08001200
    // show that the row was left alone.
    EXPECT_EQ(membership(1113).first(), QStringLiteral("2|5|1113|10|1|08001200"));
    EXPECT_EQ(userRow(1112), QStringList{QStringLiteral("1112|5|F1112|L1112|1")});
    EXPECT_EQ(membership(1112), filled(kGroupFive, 1112));
    // The first call moved nobody, so the one refresh comes from the second.
    EXPECT_EQ(m_tree.refreshes, 1);
}

TEST_P(UserMove, RefusedUpdateLeavesTheUserAndItsRows)
{
    // Without the right to modify, the update of the user fails. Its rows must then stay those of
    // group 4, or they would no longer fit the group in tUser.
    processState().editRights = EditRights::Add | EditRights::Delete;
    EXPECT_EQ(MoveUsers({1112}, 5, m_sink), SaveOutcome::NotWritten);
    EXPECT_EQ(userRow(1112), QStringList{QStringLiteral("1112|4|F1112|L1112|1")});
    EXPECT_EQ(membership(1112), kFingerInFour);
    EXPECT_EQ(m_tree.refreshes, 0);
}

TEST_P(UserMove, NothingCheckedSaysSo)
{
    EXPECT_EQ(MoveUsers({}, 5, m_sink), SaveOutcome::Invalid);
    EXPECT_EQ(prompts(), QStringList{kNoUser});
    EXPECT_EQ(m_tree.refreshes, 0);
}

TEST(SingleCheckedUser, WantsExactlyOne)
{
    // This test has no fixture, so it resets the shared state itself, and does so before the
    // prompter is installed.
    resetProcessState();
    ScopedPrompter prompter;
    EXPECT_EQ(SingleCheckedUser({}), std::nullopt);
    EXPECT_EQ(SingleCheckedUser({1111, 1112}), std::nullopt);
    // The third call succeeds without a message, so the prompter holds just the two texts of the
    // calls before.
    EXPECT_EQ(SingleCheckedUser({1112}), 1112);
    EXPECT_EQ(prompter->texts(), QStringList({kNoUser, QStringLiteral("Check only one")}));
}

VIGILO_BACKENDS(UserCascade);
// UserMove inherits the fixture of UserCascade but counts as a suite of its own, so it has to be
// instantiated separately.
VIGILO_BACKENDS(UserMove);

} // namespace
