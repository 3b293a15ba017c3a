// Proposing lock IDs, adding, changing and deleting locks with their
// settings and schedule rows, checked row by row in the database.

#include "GroupLockFixture.h"

#include "core/app/ProcessState.h"
#include "core/records/LockRecords.h"

#include <QRegularExpression>

#include <optional>
#include <vector>

namespace
{

// The view expected after a lock is added or changed; the next one is expected after a delete.
constexpr PaneView kZoneView = PaneView::Zone;
constexpr PaneView kFacilityView = PaneView::Facility;
const QString kAlready = QStringLiteral("Already registerd ID. Input new ID.");

// Every lock ID with the digits 1 to 5 up to the given one.
std::vector<int> idsUpTo(int last)
{
    // Numbers with a 0 or a digit from 6 to 9 are left out, so 5 is followed by 11, 15 by 21 and
    // 55 by 111.
    std::vector<int> ids;
    for (int id = 1; id <= last; ++id)
        if (!QString::number(id).contains(QRegularExpression(QStringLiteral("[06789]"))))
            ids.push_back(id);
    return ids;
}

class LockRecords : public GroupLockFixture
{
  protected:
    // Writes bare tLock rows under zid 0, named L and the id, without settings or schedules. All
    // ids go into one statement, up to 780 of them; an empty list is skipped because an insert
    // without any values is not valid SQL.
    void addLocks(const std::vector<int> &ids)
    {
        QStringList values;
        for (const int id : ids)
            values << QStringLiteral("(0, %1, 'L%1')").arg(id);
        if (!values.isEmpty())
            prepare(QStringLiteral("insert into tLock (zid, id, name) values ") +
                    values.join(QLatin1Char(',')));
    }
    // The values differ from those AddLock writes (2, 1, 2, 3, 0, 0), so a test can tell a kept
    // row from a new one.
    void addSettings(int id, const QString &name)
    {
        prepare(QStringLiteral("insert into tZone values (%1, '%2', '9', '0', '5', '7', '1', '1')")
                    .arg(id)
                    .arg(name));
    }
    QStringList lockRows(int id)
    {
        return rows(QStringLiteral("select zid, id, name, location, notes from tLock where id = %1")
                        .arg(id));
    }
    QStringList settingsRows(int id)
    {
        return rows(QStringLiteral("select * from tZone where id = %1").arg(id));
    }
    QStringList scheduleRows(int zone)
    {
        return rows(QStringLiteral("select type, zid, gid, uid, daycode, stime from "
                                   "tGroupSchedule where zid = %1 order by gid, uid")
                        .arg(zone));
    }
    // Expects exactly one view switch since the recorder was last cleared, and the lock's own
    // node, under Tower, as the clicked one. Tests that add a lock first must therefore clear the
    // views before the call they check.
    void expectSettingsViewOf(const QString &label)
    {
        EXPECT_EQ(m_sink.views, QList<PaneView>{kZoneView});
        const NodeLabels &clicked = processState().tree.clicked;
        EXPECT_TRUE(clicked.hit);
        EXPECT_EQ(clicked.self, label);
        EXPECT_EQ(clicked.parent, QStringLiteral("Tower"));
    }
    // Zid 0, id 12, name, location and notes, in the order of the record's fields.
    LockRecord gate() const
    {
        return {0, 12, QStringLiteral("Gate"), QStringLiteral("North"),
                QStringLiteral("Main way in")};
    }
};

struct ProposalCase {
    const char *name;
    std::vector<int> taken;
    std::optional<int> proposed;
};

TEST_P(LockRecords, ProposesTheLowestFreeIdWithDigitsOneToFive)
{
    // Each case takes the ids up to a point and expects the next one that uses only the digits 1
    // to 5, or the first gap. With all 780 taken there is no id left and the result is empty.
    const ProposalCase cases[] = {
        {"none taken", {}, 1},
        {"locks 1 to 5", {1, 2, 3, 4, 5}, 11},
        {"a gap", {1, 2, 4}, 3},
        {"1 to 15", idsUpTo(15), 21},
        {"1 to 55", idsUpTo(55), 111},
        {"1 to 555", idsUpTo(555), 1111},
        {"all 780", idsUpTo(5555), std::nullopt},
    };
    for (const ProposalCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases build on different sets of ids, so the table is emptied each time.
        empty(QStringLiteral("tLock"));
        addLocks(c.taken);
        EXPECT_EQ(ProposeLockId(), c.proposed);
    }
    // Checks the helper itself: one to four digits with five choices each make 5 + 25 + 125 + 625
    // = 780.
    EXPECT_EQ(idsUpTo(5555).size(), 780u);
}

TEST_P(LockRecords, ValidationMessagesInOrder)
{
    struct Case {
        QString idText, name, message;
    };
    // Only the first failing check speaks. With both fields empty the id is named; the second case
    // has a missing name and an id that is too long, and the name comes first. An empty message
    // stands for valid input, here ids of four digits and of one.
    const Case cases[] = {
        {QString(), QString(), QStringLiteral("ID is mandatory!")},
        {QStringLiteral("12345"), QString(), QStringLiteral("Name is mandatory!")},
        {QStringLiteral("12345"), QStringLiteral("Gate"), QStringLiteral("Wrong ID Length")},
        {QStringLiteral("1234"), QStringLiteral("Gate"), QString()},
        {QStringLiteral("1"), QStringLiteral("Gate"), QString()},
    };
    for (const Case &c : cases) {
        m_prompter->clear();
        EXPECT_EQ(ValidateLockEntry(c.idText, c.name), c.message.isEmpty());
        EXPECT_EQ(m_prompter->texts(),
                  c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

TEST_P(LockRecords, AddingLockTwelveWritesItsThreeRows)
{
    // User 1111 is in group 4 and user 1211 in group 1. The schedule row expected below names
    // 1211, so the user is looked up by group and not simply taken as the first.
    addUser(1111, 4);
    addUser(1211, 1);
    EXPECT_EQ(AddLock(gate(), m_sink), SaveOutcome::Written);
    EXPECT_EQ(lockRows(12), QStringList{QStringLiteral("0|12|Gate|North|Main way in")});
    EXPECT_EQ(settingsRows(12), QStringList{QStringLiteral("12|Gate|2|1|2|3|0|0")});
    EXPECT_EQ(scheduleRows(12), QStringList{QStringLiteral("1|12|1|1211|NULL|NULL")});
    EXPECT_EQ(m_tree.refreshes, 2); // after the settings row and after the GGM's row
    expectSettingsViewOf(QStringLiteral("[0012]  Gate"));
    EXPECT_TRUE(m_prompter->prompts().isEmpty());
    EXPECT_EQ(LoadLock(12)->location, QStringLiteral("North"));
}

TEST_P(LockRecords, WithoutGgmTheLockGetsAGgmRowWithUserZero)
{
    // No user exists in this test, so the schedule row is still written but with uid 0.
    EXPECT_EQ(AddLock({0, 3, QStringLiteral("Door"), {}, {}}, m_sink), SaveOutcome::Written);
    EXPECT_EQ(scheduleRows(3), QStringList{QStringLiteral("1|3|1|0|NULL|NULL")});
    // Location and notes that were not given are stored as empty text, not as NULL.
    EXPECT_EQ(lockRows(3), QStringList{QStringLiteral("0|3|Door||")});
}

TEST_P(LockRecords, AnExistingLockIdSaysSoAndWritesNothing)
{
    // Only the tLock row exists beforehand, so any settings or schedule row found afterwards would
    // come from the refused add.
    addLocks({12});
    EXPECT_EQ(AddLock(gate(), m_sink), SaveOutcome::Invalid);
    EXPECT_EQ(m_prompter->texts(), QStringList{kAlready});
    EXPECT_EQ(lockRows(12), QStringList{QStringLiteral("0|12|L12|NULL|NULL")});
    EXPECT_TRUE(settingsRows(12).isEmpty());
    EXPECT_TRUE(scheduleRows(12).isEmpty());
    EXPECT_TRUE(m_sink.views.isEmpty());
}

TEST_P(LockRecords, AnExistingSettingsRowIsKeptAndTheLockStillAdded)
{
    // Here the settings row exists but the lock does not. The message about the id appears, yet
    // the add goes on: lock and schedule rows are written and the old settings stay.
    addSettings(12, QStringLiteral("Old"));
    EXPECT_EQ(AddLock(gate(), m_sink), SaveOutcome::Written);
    EXPECT_EQ(m_prompter->texts(), QStringList{kAlready});
    EXPECT_EQ(settingsRows(12), QStringList{QStringLiteral("12|Old|9|0|5|7|1|1")});
    EXPECT_EQ(lockRows(12).size(), 1);
    EXPECT_EQ(scheduleRows(12), QStringList{QStringLiteral("1|12|1|0|NULL|NULL")});
    // One refresh instead of two, because no settings row was written; the one left belongs to the
    // schedule row.
    EXPECT_EQ(m_tree.refreshes, 1);
    expectSettingsViewOf(QStringLiteral("[0012]  Gate"));
}

TEST_P(LockRecords, RefusedLockInsertWritesNoSettingsOrSchedules)
{
    // The lock's insert comes first, and its refusal ends the add: one message, not one per table,
    // and neither refresh nor view.
    processState().editRights = 0;
    EXPECT_EQ(AddLock(gate(), m_sink), SaveOutcome::NotWritten);
    EXPECT_EQ(m_prompter->texts().size(), 1); // the authority message, once
    EXPECT_TRUE(settingsRows(12).isEmpty());
    EXPECT_TRUE(scheduleRows(12).isEmpty());
    EXPECT_EQ(m_tree.refreshes, 0);
    EXPECT_TRUE(m_sink.views.isEmpty());
}

TEST_P(LockRecords, RenamingALockRenamesItsSettingsRow)
{
    ASSERT_EQ(AddLock(gate(), m_sink), SaveOutcome::Written);
    // The add has already recorded a view and two refreshes; clearing both leaves only what
    // ModifyLock does.
    m_sink.views.clear();
    m_tree.refreshes = 0;
    EXPECT_EQ(ModifyLock({0, 12, QStringLiteral("Back Gate"), QStringLiteral("South"), {}}, m_sink),
              SaveOutcome::Written);
    EXPECT_EQ(lockRows(12), QStringList{QStringLiteral("0|12|Back Gate|South|")});
    // Only the name column follows the lock; the other settings keep their values.
    EXPECT_EQ(settingsRows(12), QStringList{QStringLiteral("12|Back Gate|2|1|2|3|0|0")});
    EXPECT_EQ(m_tree.refreshes, 1);
    expectSettingsViewOf(QStringLiteral("[0012]  Back Gate"));
}

TEST_P(LockRecords, RefusedRenameLeavesBothRows)
{
    ASSERT_EQ(AddLock(gate(), m_sink), SaveOutcome::Written);
    m_sink.views.clear();
    // The rights are taken away only now, since the add above needs them.
    processState().editRights = 0;
    EXPECT_EQ(ModifyLock({0, 12, QStringLiteral("Back Gate"), {}, {}}, m_sink),
              SaveOutcome::NotWritten);
    EXPECT_EQ(m_prompter->texts().size(), 1);
    // Sections count from 0, so section 1 is the name in the settings row.
    EXPECT_EQ(settingsRows(12).first().section(QLatin1Char('|'), 1, 1), QStringLiteral("Gate"));
    EXPECT_TRUE(m_sink.views.isEmpty());
}

TEST_P(LockRecords, DeletingALockLeavesNothingWithItsZone)
{
    // Lock 3 is to be deleted; lock 4 gets rows of the same kinds to show that the delete stays
    // within its zone.
    ASSERT_EQ(AddLock({0, 3, QStringLiteral("Door"), {}, {}}, m_sink), SaveOutcome::Written);
    ASSERT_EQ(AddLock({0, 4, QStringLiteral("Hall"), {}, {}}, m_sink), SaveOutcome::Written);
    addGroup(4, QStringLiteral("Staff"));
    addMembership(3, 4, 0);
    addMembership(3, 4, 1111);
    addMembership(4, 4, 0);
    // A lock with its own id 33 but in zone 3; it has to go together with lock 3.
    addLock(3, 33, QStringLiteral("Side"));
    m_sink.views.clear();
    m_tree.refreshes = 0;

    EXPECT_TRUE(DeleteLock(3, m_sink));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from tLock where id = 3 or zid = 3")),
              QStringList{QStringLiteral("0")});
    EXPECT_TRUE(settingsRows(3).isEmpty());
    EXPECT_TRUE(scheduleRows(3).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select id from tLock order by id")),
              QStringList{QStringLiteral("4")});
    EXPECT_EQ(settingsRows(4).size(), 1);
    // The GGM's row written by AddLock and the membership of group 4 are both still there.
    EXPECT_EQ(scheduleRows(4).size(), 2);
    EXPECT_EQ(m_sink.views, QList<PaneView>{kFacilityView});
    EXPECT_EQ(m_tree.refreshes, 1);
    EXPECT_TRUE(m_prompter->prompts().isEmpty());
}

TEST_P(LockRecords, DeletingLockZeroKeepsTheLocksOfTheFacilityNode)
{
    // All three locks have zid 0. Removing the locks of the deleted one's zone, as for lock 3
    // above, would here take 1 and 2 along, so id 0 must be treated differently.
    addLocks({0, 1, 2});
    EXPECT_TRUE(DeleteLock(0, m_sink));
    EXPECT_EQ(rows(QStringLiteral("select id from tLock order by id")),
              QStringList({QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_P(LockRecords, RefusedDeleteTouchesNothingElse)
{
    ASSERT_EQ(AddLock(gate(), m_sink), SaveOutcome::Written);
    m_sink.views.clear();
    m_tree.refreshes = 0;
    processState().editRights = 0;
    // The settings and schedule rows may go only once the lock's own row is gone; otherwise a lock
    // would remain without them.
    EXPECT_FALSE(DeleteLock(12, m_sink));
    EXPECT_EQ(m_prompter->texts().size(), 1);
    EXPECT_EQ(settingsRows(12).size(), 1);
    EXPECT_EQ(scheduleRows(12).size(), 1);
    EXPECT_EQ(m_tree.refreshes, 0);
    EXPECT_TRUE(m_sink.views.isEmpty());
}

TEST_P(LockRecords, LoadingAMissingLockFindsNone)
{
    EXPECT_FALSE(LoadLock(5));
}

VIGILO_BACKENDS(LockRecords);

} // namespace
