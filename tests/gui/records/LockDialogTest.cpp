// The lock dialog on the offscreen platform, over a real database.

#include "GroupLockDialogTests.h"

#include "GroupLockDialogBench.h"
#include "gui/app/RunModal.h"

#include "core/app/ProcessState.h"
#include "gui/records/LockDialog.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

// Drives LockDialog through its widgets and checks the outcome in the database rows, the prompts
// shown, the pane views asked for and the clicked tree node. A test sets the clicked node and the
// process-wide dialog mode through open() before the dialog is built, because the dialog takes its
// shape from them. Saving tests then run it modally, most through pressOk(), and read the tables
// once it has closed. The bench is started and stopped around each test, so rows never carry over
// from one to the next.
class LockDialogTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase() { GroupLockDialogBench::prepareProcess(); }
    void init() { QVERIFY2(m_bench.start(), qPrintable(m_bench.error())); }
    void cleanup()
    {
        // The dialog was built on m_bench.sink, so it has to go before the bench stops.
        m_dialog.reset();
        m_bench.stop();
    }

    void opensAsTheModeSays_data();
    void opensAsTheModeSays();
    void idFieldKeepsOnlyTheDigitsOneToFive_data();
    void idFieldKeepsOnlyTheDigitsOneToFive();
    void addingValidatesThenWritesTheThreeRows();
    void anExistingIdKeepsTheDialogOpen();
    void modifyingRenamesLockAndSettings();
    void deletingRemovesEverythingOfTheZone();

  private:
    // Locks 1 to 5 with their settings; lock 3 "Door" has a GGM row.
    void populate();
    LockDialog *open(int mode, const QString &clicked, const QString &parent);
    // Finds a widget by its Qt object name and type, and gives null if either does not match. The
    // names used here must therefore follow those set in the dialog.
    template <class W> W *child(const char *name)
    {
        return m_dialog->findChild<W *>(QString::fromLatin1(name));
    }
    int pressOk(const std::function<void()> &before = {});

    GroupLockDialogBench m_bench;
    // Declared after m_bench so that it is also destroyed first if cleanup() has not reset it.
    std::unique_ptr<LockDialog> m_dialog;
};

// A QVERIFY that fails in here returns only from populate(): the test is marked as failed, but its
// body goes on.
void LockDialogTest::populate()
{
    // Taking IDs 1 to 5 uses up every one-digit ID the field accepts, so the next free one is 11,
    // which the "add" row expects.
    for (int id = 1; id <= 5; ++id) {
        const QString name = id == 3 ? QStringLiteral("Door") : QStringLiteral("L%1").arg(id);
        QVERIFY(m_bench.exec(
            QStringLiteral("insert into tLock values (0, %1, '%2', 'Hall', 'Old notes')")
                .arg(id)
                .arg(name)));
        // The six values after the name are the ones the dialog itself writes for a new lock, as
        // the test of adding shows.
        QVERIFY(m_bench.exec(
            QStringLiteral("insert into tZone values (%1, '%2', '2', '1', '2', '3', '0', '0')")
                .arg(id)
                .arg(name)));
    }
    QVERIFY(m_bench.exec(QStringLiteral("insert into tUser (id, g_id) values (1111, 1)")));
    QVERIFY(m_bench.exec(
        QStringLiteral("insert into tGroupSchedule (type, zid, gid, uid) values (1, 3, 1, 1111)")));
}

// Replaces the dialog of an earlier call. The returned pointer stays owned by m_dialog and must
// not be deleted.
LockDialog *LockDialogTest::open(int mode, const QString &clicked, const QString &parent)
{
    m_bench.click(clicked, parent);
    // Must be set before the constructor runs: tests read the title and fields straight after it,
    // without showing the dialog. 1 adds, 2 modifies and 3 deletes.
    processState().dialogMode = mode;
    m_dialog = std::make_unique<LockDialog>(m_bench.sink);
    return m_dialog.get();
}

// Runs the dialog modally, lets the caller fill it in through before, clicks OK and returns the
// dialog's result. If that click is refused, nothing here closes the dialog, so before must leave
// valid input.
int LockDialogTest::pressOk(const std::function<void()> &before)
{
    return runModal(*m_dialog, [&] {
        // Calling an empty std::function throws, and the default argument is empty.
        if (before)
            before();
        child<QPushButton>("okButton")->click();
    });
}

void LockDialogTest::opensAsTheModeSays_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("idEnabled");
    QTest::addColumn<bool>("nameEnabled");
    QTest::newRow("add") << 1 << kRootLabel << "Add Lock" << QStringList{"11", "", "", ""} << true
                         << true;
    // The node's text pads the ID to four digits and puts two spaces before the name, while the
    // field shows the plain 3.
    QTest::newRow("modify") << 2 << "[0003]  Door"
                            << "Modify Lock" << QStringList{"3", "Door", "Hall", "Old notes"}
                            << false << true;
    QTest::newRow("delete") << 3 << "[0003]  Door"
                            << "Delete Lock" << QStringList{"3", "Door", "Hall", "Old notes"}
                            << false << false;
}

void LockDialogTest::opensAsTheModeSays()
{
    QFETCH(int, mode);
    QFETCH(QString, clicked);
    QFETCH(QString, title);
    QFETCH(QStringList, fields);
    QFETCH(bool, idEnabled);
    QFETCH(bool, nameEnabled);
    populate();
    // Adding starts from the root, which has no parent; the other modes start from a lock below
    // the root.
    open(mode, clicked, mode == 1 ? QString() : kRootLabel);
    QCOMPARE(m_dialog->windowTitle(), title);
    auto *id = child<QLineEdit>("lockIdEdit");
    auto *name = child<QLineEdit>("lockNameEdit");
    auto *location = child<QLineEdit>("locationEdit");
    QCOMPARE(QStringList({id->text(), name->text(), location->text(),
                          child<QPlainTextEdit>("notesEdit")->toPlainText()}),
             fields);
    // The limits hold in all three modes. The notes edit has no such property, so its limit is
    // checked by typing in the test of adding.
    QCOMPARE(id->maxLength(), 4);
    QCOMPARE(name->maxLength(), 20);
    QCOMPARE(location->maxLength(), 20);
    QCOMPARE(id->isEnabled(), idEnabled);
    QCOMPARE(name->isEnabled(), nameEnabled);
}

void LockDialogTest::idFieldKeepsOnlyTheDigitsOneToFive_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("zero and six") << "1607"
                                  << "1";
    QTest::newRow("four digits") << "5432"
                                 << "5432";
    // All five digits are allowed here, so it is the length limit of 4 that drops the last one.
    QTest::newRow("fifth digit") << "12345"
                                 << "1234";
    QTest::newRow("letters") << "a2b9"
                             << "2";
}

void LockDialogTest::idFieldKeepsOnlyTheDigitsOneToFive()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    open(1, kRootLabel, QString());
    auto *id = child<QLineEdit>("lockIdEdit");
    // The dialog opens with a proposed ID, which would otherwise use up part of the four places.
    id->clear();
    QTest::keyClicks(id, typed);
    QCOMPARE(id->text(), kept);
    // Dropping a character must leave the cursor at the end, or the next digit typed would land in
    // the wrong place.
    QCOMPARE(id->cursorPosition(), int(kept.size()));
}

void LockDialogTest::addingValidatesThenWritesTheThreeRows()
{
    // A user of group 1 exists before the lock does, so that saving the lock has someone to write
    // a tGroupSchedule row for.
    QVERIFY(m_bench.exec(QStringLiteral("insert into tUser (id, g_id) values (1211, 1)")));
    open(1, kRootLabel, QString());
    auto *id = child<QLineEdit>("lockIdEdit");
    // With no locks stored, the proposed ID is 1.
    QCOMPARE(id->text(), QStringLiteral("1"));
    const int result = runModal(*m_dialog, [&] {
        auto *ok = child<QPushButton>("okButton");
        id->clear();
        ok->click();
        QVERIFY(m_dialog->isVisible());
        // The ID is now valid but the name is still empty, so the second click gets past the first
        // check and stops at the next.
        QTest::keyClicks(id, QStringLiteral("12"));
        ok->click();
        QVERIFY(m_dialog->isVisible());
        // Neither refused click may have written anything.
        QCOMPARE(m_bench.rows(QStringLiteral("select count(*) from tLock")),
                 QStringList{QStringLiteral("0")});
        QTest::keyClicks(child<QLineEdit>("lockNameEdit"), QStringLiteral("Gate"));
        // 60 characters are typed, and the row read below holds 50.
        QTest::keyClicks(child<QPlainTextEdit>("notesEdit"), QString(60, QLatin1Char('n')));
        ok->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(m_bench.prompter().texts(), QStringList({QStringLiteral("ID is mandatory!"),
                                                      QStringLiteral("Name is mandatory!")}));
    QCOMPARE(m_bench.rows(QStringLiteral("select * from tLock")),
             QStringList{QStringLiteral("0|12|Gate||") + QString(50, QLatin1Char('n'))});
    QCOMPARE(m_bench.rows(QStringLiteral("select * from tZone")),
             QStringList{QStringLiteral("12|Gate|2|1|2|3|0|0")});
    QCOMPARE(m_bench.rows(QStringLiteral("select type, zid, gid, uid from tGroupSchedule")),
             QStringList{QStringLiteral("1|12|1|1211")});
    QCOMPARE(m_bench.sink.views, QList<PaneView>{PaneView::Zone});
    // The clicked node moves from the root to the new lock, with 12 padded to 0012.
    QCOMPARE(processState().tree.clicked.self, QStringLiteral("[0012]  Gate"));
}

void LockDialogTest::anExistingIdKeepsTheDialogOpen()
{
    populate();
    open(1, kRootLabel, QString());
    // Set inside the callback and checked after the dialog has closed, because a QVERIFY in the
    // lambda would return only from the lambda.
    int stillOpen = 0;
    pressOk([&] {
        auto *id = child<QLineEdit>("lockIdEdit");
        id->setText(QStringLiteral("3"));
        QTest::keyClicks(child<QLineEdit>("lockNameEdit"), QStringLiteral("Twin"));
        // This first OK meets the taken ID 3. The second OK comes from pressOk() after the lambda
        // returns, and by then the ID is 11.
        child<QPushButton>("okButton")->click();
        stillOpen = m_dialog->isVisible();
        id->setText(QStringLiteral("11"));
    });
    QVERIFY(stillOpen);
    QCOMPARE(m_bench.prompter().texts(),
             QStringList{QStringLiteral("Already registerd ID. Input new ID.")});
    // Lock 3 is still "Door", so the refused click did not overwrite it.
    QCOMPARE(m_bench.rows(QStringLiteral("select name from tLock where id in (3, 11) order by id")),
             QStringList({QStringLiteral("Door"), QStringLiteral("Twin")}));
}

void LockDialogTest::modifyingRenamesLockAndSettings()
{
    populate();
    open(2, QStringLiteral("[0003]  Door"), kRootLabel);
    QCOMPARE(pressOk([&] {
                 auto *name = child<QLineEdit>("lockNameEdit");
                 name->setText(QStringLiteral("Back Door"));
                 child<QLineEdit>("locationEdit")->setText(QStringLiteral("Yard"));
             }),
             int(QDialog::Accepted));
    QCOMPARE(m_bench.rows(QStringLiteral("select * from tLock where id = 3")),
             QStringList{QStringLiteral("0|3|Back Door|Yard|Old notes")});
    // The name is stored in tZone as well as in tLock, and both must change together.
    QCOMPARE(m_bench.rows(QStringLiteral("select name from tZone where id = 3")),
             QStringList{QStringLiteral("Back Door")});
    QCOMPARE(m_bench.sink.views, QList<PaneView>{PaneView::Zone});
    QCOMPARE(processState().tree.clicked.self, QStringLiteral("[0003]  Back Door"));
    QCOMPARE(m_bench.tree.refreshes, 1);
}

void LockDialogTest::deletingRemovesEverythingOfTheZone()
{
    populate();
    open(3, QStringLiteral("[0003]  Door"), kRootLabel);
    QCOMPARE(pressOk(), int(QDialog::Accepted));
    QCOMPARE(m_bench.rows(QStringLiteral("select id from tLock order by id")),
             QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"),
                          QStringLiteral("5")}));
    QCOMPARE(m_bench.rows(QStringLiteral("select count(*) from tZone where id = 3")),
             QStringList{QStringLiteral("0")});
    // The only row populate() put there belongs to lock 3, so the whole table must be empty.
    QCOMPARE(m_bench.rows(QStringLiteral("select count(*) from tGroupSchedule")),
             QStringList{QStringLiteral("0")});
    // Deleting leads to the Facility view, where adding and modifying lead to the Zone view.
    QCOMPARE(m_bench.sink.views, QList<PaneView>{PaneView::Facility});
    QVERIFY(m_bench.prompter().prompts().isEmpty());
}

// Returns 0 when every test passed. qExec makes no application object of its own, unlike
// QTEST_MAIN, and widgets need one before they are built.
int runLockDialogTest(int argc, char **argv)
{
    LockDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LockDialogTest.moc"
