// The group dialog on the offscreen platform, over a real database.

#include "GroupLockDialogTests.h"

#include "GroupLockDialogBench.h"
#include "gui/app/RunModal.h"

#include "core/app/ProcessState.h"
#include "gui/records/GroupDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

// Keeps the order of the combo box, so comparing the result checks the order of the entries as
// well as their texts.
QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

// Fixture for the group dialog. The dialog takes its task from the process state: dialogMode is 1
// for add, 2 for modify and 3 for delete, and the clicked tree node names the group. Both must be
// set before the dialog is constructed.
class GroupDialogTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase() { GroupLockDialogBench::prepareProcess(); }
    void init() { QVERIFY2(m_bench.start(), qPrintable(m_bench.error())); }
    void cleanup() { m_bench.stop(); }

    void opensAsTheModeSays_data();
    void opensAsTheModeSays();
    void addingValidatesThenInsertsTheChosenNumber();
    void modifyingRenamesTheClickedGroup();
    void deletingAsksAboutTheUsers_data();
    void deletingAsksAboutTheUsers();

  private:
    // Groups 2 and 4; users 1111 and 1112 of group 4, placed in zone 1.
    void populate();
    // Gives null when no child has this name and type. The callers use the result unchecked, so a
    // renamed widget shows up as a crash and not as a failed comparison.
    template <class W> W *child(QDialog &dialog, const char *name)
    {
        return dialog.findChild<W *>(QString::fromLatin1(name));
    }

    GroupLockDialogBench m_bench;
};

void GroupDialogTest::populate()
{
    // Group 4 gets two schedule rows, one with uid 0 and one for user 1111. The modify and delete
    // cases count these two. Numbers 3 and 5 stay free for the add case.
    for (const char *statement :
         {"insert into tGroup values (2, 'GM')", "insert into tGroup values (4, 'Staff')",
          "insert into tUser (id, g_id, fname) values (1111, 4, 'Ann')",
          "insert into tUser (id, g_id, fname) values (1112, 4, 'Bo')",
          "insert into tGroupSchedule (zid, gid, uid, type) values (1, 4, 0, 4)",
          "insert into tGroupSchedule (zid, gid, uid, type, daycode) values (1, 4, 1111, 4, 0)"})
        QVERIFY(m_bench.exec(QString::fromLatin1(statement)));
}

void GroupDialogTest::opensAsTheModeSays_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("idText");
    QTest::addColumn<bool>("editable");
    // With 2 and 4 taken, the free numbers offered are 3 and 5; the list stops there and doesn't
    // go on to 6. The combo pads numbers with a space, whereas the id field pads with a zero, as
    // in "04".
    QTest::newRow("add") << 1 << "Add Group"
                         << "" << QStringList{" 3  (Passage)", " 5  (User Group)"} << "" << true;
    QTest::newRow("modify") << 2 << "Modify Group"
                            << "Staff" << QStringList{" 4  (User Group)"} << "04" << true;
    // Shows the same contents as modify, but the name and number can't be changed.
    QTest::newRow("delete") << 3 << "Delete Group"
                            << "Staff" << QStringList{" 4  (User Group)"} << "04" << false;
}

void GroupDialogTest::opensAsTheModeSays()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QString, name);
    QFETCH(QStringList, numbers);
    QFETCH(QString, idText);
    QFETCH(bool, editable);
    populate();
    // Staff is clicked in the add case too, which shows that adding ignores the clicked group and
    // starts with an empty name.
    m_bench.click(QStringLiteral("[04]  Staff"), QStringLiteral("User & Group Management"));
    processState().dialogMode = mode;
    GroupDialog dialog(m_bench.sink);
    QCOMPARE(dialog.windowTitle(), title);
    auto *nameEdit = child<QLineEdit>(dialog, "groupNameEdit");
    auto *numbersCombo = child<QComboBox>(dialog, "groupNumberCombo");
    auto *idEdit = child<QLineEdit>(dialog, "groupIdEdit");
    QCOMPARE(nameEdit->text(), name);
    QCOMPARE(nameEdit->maxLength(), 20);
    QCOMPARE(itemsOf(numbersCombo), numbers);
    QCOMPARE(numbersCombo->currentIndex(), 0);
    QCOMPARE(idEdit->text(), idText);
    QCOMPARE(idEdit->maxLength(), 2);
    // The dialog is not shown here, so isVisible would be false for every child. isHidden tells
    // whether the field itself was hidden.
    QVERIFY(idEdit->isHidden());
    QVERIFY(!idEdit->isEnabled());
    QCOMPARE(nameEdit->isEnabled(), editable);
    QCOMPARE(numbersCombo->isEnabled(), editable);
    QCOMPARE(child<QPushButton>(dialog, "okButton")->text(), QStringLiteral("OK"));
    QCOMPARE(child<QPushButton>(dialog, "cancelButton")->text(), QStringLiteral("Cancel"));
}

void GroupDialogTest::addingValidatesThenInsertsTheChosenNumber()
{
    populate();
    // Adding starts from the root node, which has no parent label.
    m_bench.click(kRootLabel, QString());
    processState().dialogMode = 1;
    GroupDialog dialog(m_bench.sink);
    const int result = runModal(dialog, [&] {
        // The first OK comes with an empty name: it gives the message and leaves the dialog open,
        // so the same dialog can be completed below.
        child<QPushButton>(dialog, "okButton")->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(m_bench.prompter().texts(), QStringList{QStringLiteral("Name is mandatory!")});
        // The entries are 3 and 5, so index 1 picks number 5, the id expected in the table.
        child<QComboBox>(dialog, "groupNumberCombo")->setCurrentIndex(1);
        QTest::keyClicks(child<QLineEdit>(dialog, "groupNameEdit"), QStringLiteral("Guests"));
        child<QPushButton>(dialog, "okButton")->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(m_bench.rows(QStringLiteral("select id, name from tGroup where id > 1 order by id")),
             QStringList(
                 {QStringLiteral("2|GM"), QStringLiteral("4|Staff"), QStringLiteral("5|Guests")}));
    // OK was pressed twice, but just the press that wrote the group rebuilt the tree.
    QCOMPARE(m_bench.tree.refreshes, 1);
    QCOMPARE(m_bench.prompter().prompts().size(), 1);
}

void GroupDialogTest::modifyingRenamesTheClickedGroup()
{
    populate();
    m_bench.click(QStringLiteral("[04]  Staff"), QStringLiteral("User & Group Management"));
    processState().dialogMode = 2;
    GroupDialog dialog(m_bench.sink);
    auto *name = child<QLineEdit>(dialog, "groupNameEdit");
    const int result = runModal(dialog, [&] {
        // Emptying the loaded name checks that renaming refuses an empty name just as adding does.
        name->clear();
        child<QPushButton>(dialog, "okButton")->click();
        QVERIFY(dialog.isVisible());
        // The text has 23 characters and the field takes 20, so the last three keystrokes are
        // dropped and the shortened name is what gets stored.
        QTest::keyClicks(name, QStringLiteral("Crew of the night shift"));
        QCOMPARE(name->text(), QStringLiteral("Crew of the night sh"));
        child<QPushButton>(dialog, "okButton")->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(m_bench.prompter().texts(), QStringList{QStringLiteral("Name is mandatory!")});
    QCOMPARE(m_bench.rows(QStringLiteral("select id, name from tGroup where id = 4")),
             QStringList{QStringLiteral("4|Crew of the night sh")});
    // Renaming leaves both schedule rows of the group in place.
    QCOMPARE(m_bench.rows(QStringLiteral("select count(*) from tGroupSchedule where gid = 4")),
             QStringList{QStringLiteral("2")});
    QCOMPARE(m_bench.tree.refreshes, 1);
}

void GroupDialogTest::deletingAsksAboutTheUsers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("users");
    QTest::addColumn<QString>("groupRows");
    QTest::addColumn<QString>("scheduleRows");
    // Yes deletes the group and its schedule rows but keeps the users, whose group becomes 0. The
    // users are written as id and group.
    QTest::newRow("yes") << int(PromptAnswer::Yes) << QStringList{"1111|0", "1112|0"} << "0"
                         << "0";
    // No deletes the users together with the group; it doesn't stop the deletion.
    QTest::newRow("no") << int(PromptAnswer::No) << QStringList{} << "0"
                        << "0";
    // Cancel is the answer that leaves everything alone: both users in group 4, the group, and its
    // 2 schedule rows.
    QTest::newRow("cancel") << int(PromptAnswer::Cancel) << QStringList{"1111|4", "1112|4"} << "1"
                            << "2";
}

void GroupDialogTest::deletingAsksAboutTheUsers()
{
    QFETCH(int, answer);
    QFETCH(QStringList, users);
    QFETCH(QString, groupRows);
    QFETCH(QString, scheduleRows);
    populate();
    m_bench.click(QStringLiteral("[04]  Staff"), QStringLiteral("User & Group Management"));
    processState().dialogMode = 3;
    // The question comes up inside the OK click, so the answer must be waiting before the dialog
    // runs.
    m_bench.prompter().queueAnswer(static_cast<PromptAnswer>(answer));
    GroupDialog dialog(m_bench.sink);
    const int result = runModal(dialog, [&] { child<QPushButton>(dialog, "okButton")->click(); });
    // The dialog closes as accepted for all three answers, even Cancel, so its result doesn't tell
    // whether the group was deleted.
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(m_bench.prompter().prompts().size(), 1);
    QCOMPARE(m_bench.prompter().prompts().first().buttons, PromptButtons::YesNoCancel);
    QCOMPARE(m_bench.rows(QStringLiteral("select id, g_id from tUser order by id")), users);
    QCOMPARE(m_bench.rows(QStringLiteral("select count(*) from tGroup where id = 4")),
             QStringList{groupRows});
    QCOMPARE(m_bench.rows(QStringLiteral("select count(*) from tGroupSchedule where gid = 4")),
             QStringList{scheduleRows});
    // The switch to the facility view and the single tree rebuild also happen for all three
    // answers.
    QCOMPARE(m_bench.sink.views, QList<PaneView>{PaneView::Facility});
    QCOMPARE(m_bench.tree.refreshes, 1);
}

// Needs a QApplication that already exists, which main creates. Returns the result of qExec, 0
// when all cases pass, for main to add up.
int runGroupDialogTest(int argc, char **argv)
{
    GroupDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "GroupDialogTest.moc"
