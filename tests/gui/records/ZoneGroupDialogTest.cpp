// The dialog that places groups on a lock, on the offscreen platform, over
// a real database.

#include "GroupLockDialogTests.h"

#include "GroupLockDialogBench.h"
#include "gui/app/RunModal.h"

#include "gui/records/ZoneGroupDialog.h"
#include "gui/ui/ReportList.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTest>

// Qt Test calls init() and cleanup() around each test function, so both tests start from the same
// seeded rows.
class ZoneGroupDialogTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase() { GroupLockDialogBench::prepareProcess(); }
    void init();
    void cleanup() { m_bench.stop(); }

    void listsTheGroupsTheLockLacks();
    void placesTheCheckedGroupsWithTheirUsers();

  private:
    GroupLockDialogBench m_bench;
};

void ZoneGroupDialogTest::init()
{
    // A failed check leaves init() at once, and Qt Test then skips the test function.
    QVERIFY2(m_bench.start(), qPrintable(m_bench.error()));
    // Groups 2, 3 and 4; group 2 already on lock 1; users 1211, 1212 of 3.
    for (const char *statement :
         {"insert into tGroup values (2, 'GM')", "insert into tGroup values (3, 'Passage')",
          "insert into tGroup values (4, 'Staff')",
          "insert into tLock (zid, id, name) values (0, 1, 'Door')",
          "insert into tGroupSchedule (zid, gid, uid, type) values (1, 2, 0, 1)",
          "insert into tUser (id, g_id) values (1212, 3)",
          "insert into tUser (id, g_id) values (1211, 3)"})
        QVERIFY(m_bench.exec(QString::fromLatin1(statement)));
    // The dialog's constructor takes no arguments; the lock it serves comes from this click, so
    // the click must precede construction. 0001 matches the lock seeded with id 1.
    m_bench.click(QStringLiteral("[0001]  Door"), kRootLabel);
}

void ZoneGroupDialogTest::listsTheGroupsTheLockLacks()
{
    ZoneGroupDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Group"));
    QCOMPARE(dialog.findChild<QGroupBox *>(QStringLiteral("zoneGroupFrame"))->title(),
             QStringLiteral("Add Group"));
    auto *list = dialog.findChild<ReportList *>(QStringLiteral("groupList"));
    QVERIFY(list->hasCheckBoxes());
    QVERIFY(list->fullRowSelect());
    QCOMPARE(list->columnCount(), 2);
    QCOMPARE(list->columnTitle(0), QStringLiteral("Group"));
    QCOMPARE(list->columnWidth(0), 60);
    QCOMPARE(list->columnTitle(1), QStringLiteral("Name"));
    QCOMPARE(list->columnWidth(1), 150);
    QStringList groups;
    for (int row = 0; row < list->itemCount(); ++row)
        groups << list->text(row, 0) + QLatin1Char('|') + list->text(row, 1);
    // Group 2 is absent because its schedule row already puts it on lock 1. Group 1 is not seeded
    // in init(), so the started database must bring it along. The names are expected with a
    // trailing space.
    QCOMPARE(groups, QStringList({QStringLiteral("01|GGM "), QStringLiteral("03|Passage "),
                                  QStringLiteral("04|Staff ")}));
}

void ZoneGroupDialogTest::placesTheCheckedGroupsWithTheirUsers()
{
    ZoneGroupDialog dialog;
    auto *list = dialog.findChild<ReportList *>(QStringLiteral("groupList"));
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("okButton"));
    // The steps run while the dialog is modal. A failed check inside leaves only the lambda, not
    // the test function.
    const int result = runModal(dialog, [&] {
        // With nothing ticked, OK must prompt and keep the dialog open.
        ok->click();
        QVERIFY(dialog.isVisible());
        dialog.findChild<QPushButton *>(QStringLiteral("selectAllButton"))->click();
        QVERIFY(list->isChecked(0) && list->isChecked(1) && list->isChecked(2));
        dialog.findChild<QPushButton *>(QStringLiteral("cancelAllButton"))->click();
        QCOMPARE(list->FindNextChecked(0), -1);
        // Row 1 is group 3, since the list reads 1, 3, 4; it is the one listed group for which
        // init() adds users.
        list->setChecked(1, true);
        ok->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // A single text shows that the second OK, with a row ticked, raised no further prompt.
    QCOMPARE(m_bench.prompter().texts(), QStringList{QStringLiteral("No group selected.")});
    // One tick writes three rows: the group's own with uid 0, then one per user. Sorting by uid
    // puts 1211 before 1212, although they were inserted the other way round.
    QCOMPARE(m_bench.rows(QStringLiteral("select zid, gid, uid, type, daycode, stime from "
                                         "tGroupSchedule where gid = 3 order by uid")),
             QStringList({QStringLiteral("1|3|0|3|NULL|NULL"), QStringLiteral("1|3|1211|2|0|NULL"),
                          QStringLiteral("1|3|1212|2|0|NULL")}));
    // The tree is rebuilt once for the whole placement, not once per row written.
    QCOMPARE(m_bench.tree.refreshes, 1);
}

// Lets a main function elsewhere run this class; the result is qExec's, zero when every test
// passed.
int runZoneGroupDialogTest(int argc, char **argv)
{
    ZoneGroupDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ZoneGroupDialogTest.moc"
