// The user dialog on the offscreen platform, over a real database: its
// modes, the ID entry filter, the access type rule, the codes it keeps and
// the messages that keep it open.

#include "UserGuiDatabase.h"

#include "core/app/ProcessState.h"
#include "gui/app/RunModal.h"
#include "gui/records/UserDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// Drives UserDialog through its widgets against a fresh database for each test, and compares the
// prompts, the stored rows and the views asked for. open() sets the process-wide mode and clicked
// node and then builds the dialog, which reads them. Saving tests run it modally and act from a
// callback, because refusals and warnings can only be told from a save while the dialog is still
// up. Prompts are answered from a queue, so an answer has to be queued before the click that
// raises the question.
class UserDialogTest : public QObject
{
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void eachModeOpensAsItShould_data();
    void eachModeOpensAsItShould();
    void idFieldKeepsOnlyDigitsOneToFive_data();
    void idFieldKeepsOnlyDigitsOneToFive();
    void messagesKeepTheDialogOpenUntilTheIdIsRight();
    void accessTypeOpensItsFieldsAndCardNumbersStopAt14();
    void modifyShowsTheStoredRecord();
    void unofferedAccessTypeIsKeptUntilChosen_data();
    void unofferedAccessTypeIsKeptUntilChosen();
    void addGgmIsOnlyLeftBySaving();
    void modifyGgmMovesTheGgmToTheNewId();
    void warningsNameWhatTheyWarnOfAndNoWritesNothing_data();
    void warningsNameWhatTheyWarnOfAndNoWritesNothing();

  private:
    // A dialog in the dialog mode, opened from the clicked node.
    std::unique_ptr<UserDialog> open(int mode, const QString &clicked, const QString &id = {});
    template <class T> T *child(const char *name)
    {
        return m_dialog->findChild<T *>(QString::fromLatin1(name));
    }
    void click(const char *button) { child<QPushButton>(button)->click(); }
    // Clears the field and then sends one key at a time, so the entry filter sees every character.
    // With an empty text it just clears the field.
    void type(const char *edit, const QString &text)
    {
        child<QLineEdit>(edit)->clear();
        QTest::keyClicks(child<QLineEdit>(edit), text);
    }

    // Declared before the dialog so that it outlives it, as the dialog is built on its sink.
    std::unique_ptr<UserGuiDatabase> m_db;
    std::unique_ptr<UserDialog> m_dialog;
};

void UserDialogTest::init()
{
    m_db = std::make_unique<UserGuiDatabase>();
    QVERIFY2(m_db->error().isEmpty(), qPrintable(m_db->error()));
    QVERIFY(m_db->addGroup(4, QStringLiteral("Staff")));
    // A row for lock 3 and group 4 with user 0. A user saved into group 4 gets a copy with their
    // own ID, such as 3|4|2345.
    QVERIFY(m_db->exec(QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type) "
                                      "values (3, 4, 0, 4)")));
    // 1111 goes to group 1, the GGM, and 1112 to 1115 to group 4. With only the digits 1 to 5
    // allowed, the ID after 1115 is 1121, which the tests of adding expect.
    for (int id = 1111; id <= 1115; ++id)
        QVERIFY(m_db->addUser(id, id == 1111 ? 1 : 4));
}

void UserDialogTest::cleanup()
{
    m_dialog.reset();
    m_db.reset();
}

// The id is the user to load and stays empty when adding. The caller must store the result in
// m_dialog, because child(), click() and type() look there.
std::unique_ptr<UserDialog> UserDialogTest::open(int mode, const QString &clicked,
                                                 const QString &id)
{
    // Set before the constructor runs, which picks the title, the fields and the access types from
    // it. 1 adds a user, 2 modifies one, 4 adds the GGM, 5 adds an unassigned user and 12 modifies
    // the GGM.
    processState().dialogMode = mode;
    processState().tree.clicked.self = clicked;
    return std::make_unique<UserDialog>(m_db->sink, id);
}

void UserDialogTest::eachModeOpensAsItShould_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("load");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("accessTypes");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("idEnabled");
    QTest::addColumn<bool>("cancelEnabled");

    const QStringList fingerprint{QStringLiteral("Fingerprint")};
    // Of these rows, only those opened from group 4 offer the card as well.
    const QStringList both{QStringLiteral("Fingerprint"), QStringLiteral("Card")};
    QTest::newRow("Add User") << 1 << "[04]  Staff"
                              << ""
                              << "Add User" << both << "1121" << true << true;
    QTest::newRow("unassigned Add User") << 5 << "User & Group Management"
                                         << ""
                                         << "Add User" << fingerprint << "1121" << true << true;
    // The one mode without Cancel; the test of leaving Add GGM covers the other ways out.
    QTest::newRow("Add GGM") << 4 << ""
                             << ""
                             << "Add GGM" << fingerprint << "1121" << true << false;
    // A normal user's ID is fixed once stored, whereas the GGM in the next row may get a new one.
    QTest::newRow("Modify User") << 2 << "[04]  Staff"
                                 << "1113"
                                 << "Modify User" << both << "1113" << false << true;
    QTest::newRow("Modify GGM") << 12 << "[01]  GGM"
                                << "1111"
                                << "Modify GGM" << fingerprint << "1111" << true << true;
}

void UserDialogTest::eachModeOpensAsItShould()
{
    QFETCH(int, mode);
    QFETCH(QString, clicked);
    QFETCH(QString, load);
    QFETCH(QString, title);
    QFETCH(QStringList, accessTypes);
    QFETCH(QString, id);
    QFETCH(bool, idEnabled);
    QFETCH(bool, cancelEnabled);
    m_dialog = open(mode, clicked, load);
    QCOMPARE(m_dialog->windowTitle(), title);
    auto *access = child<QComboBox>("accessTypeCombo");
    QStringList items;
    for (int i = 0; i < access->count(); ++i)
        items.append(access->itemText(i));
    QCOMPARE(items, accessTypes);
    // Holds for the modify rows too, because addUser() without a code stores a fingerprint user.
    QCOMPARE(access->currentIndex(), 0);
    QCOMPARE(child<QLineEdit>("userIdEdit")->text(), id);
    QCOMPARE(child<QLineEdit>("userIdEdit")->isEnabled(), idEnabled);
    QCOMPARE(child<QPushButton>("cancelButton")->isEnabled(), cancelEnabled);
    QCOMPARE(child<QComboBox>("regLevelCombo")->currentText(), QStringLiteral("5 : Normal"));
    QCOMPARE(child<QComboBox>("regLevelCombo")->count(), 9);
    QCOMPARE(child<QComboBox>("matchingLevelCombo")->currentText(), QStringLiteral("0 : Default"));
    // The matching levels run from index 0 to 9, so the index is also the number shown. The
    // register level list has only nine entries.
    QCOMPARE(child<QComboBox>("matchingLevelCombo")->itemText(9), QStringLiteral("9 : Highest"));
    auto *enrol = child<QPushButton>("enrolButton");
    // None of the users has a finger stored, so the count is 0 in every mode.
    QCOMPARE(enrol->text(), QStringLiteral("Enroll FP  ( 0 )"));
    QVERIFY(enrol->isEnabled());
    QVERIFY(enrol->toolTip().isEmpty());
    // Closed because each row opens on the fingerprint, and the button is open only for the card.
    QVERIFY(!child<QPushButton>("regCardButton")->isEnabled());
}

void UserDialogTest::idFieldKeepsOnlyDigitsOneToFive_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("1607") << "1607"
                          << "1";
    QTest::newRow("1111") << "1111"
                          << "1111";
    // The first four digits are kept and the fifth is dropped by length, not by the digit rule.
    QTest::newRow("five digits") << "12345"
                                 << "1234";
    QTest::newRow("letters and zeros") << "a10b2"
                                       << "12";
}

void UserDialogTest::idFieldKeepsOnlyDigitsOneToFive()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    m_dialog = open(1, QStringLiteral("[04]  Staff"));
    type("userIdEdit", typed);
    auto *id = child<QLineEdit>("userIdEdit");
    QCOMPARE(id->text(), kept);
    // The cursor must end up behind the last kept digit, even when the filter has just removed
    // one.
    QCOMPARE(id->cursorPosition(), int(kept.size()));
}

// Walks one dialog through the checks in their order: empty, too short, already taken, and then a
// question that can be answered. Each refusal must leave it open with the input editable.
void UserDialogTest::messagesKeepTheDialogOpenUntilTheIdIsRight()
{
    m_dialog = open(1, QStringLiteral("[04]  Staff"));
    const int result = runModal(*m_dialog, [this] {
        type("userIdEdit", {});
        click("okButton");
        QVERIFY(m_dialog->isVisible());
        type("userIdEdit", QStringLiteral("111"));
        click("okButton");
        QVERIFY(m_dialog->isVisible());
        // Has the right length and digits, so it gets as far as the check against 1112 from
        // init().
        type("userIdEdit", QStringLiteral("1112"));
        click("okButton");
        QVERIFY(m_dialog->isVisible());
        // None of the refused clicks may have asked for a new view.
        QVERIFY(m_db->sink.views.isEmpty());
        type("userIdEdit", QStringLiteral("2345"));
        type("firstNameEdit", QStringLiteral("Mia"));
        type("lastNameEdit", QStringLiteral("Berg"));
        m_db->prompter().queueAnswer(PromptAnswer::Yes); // saved without a finger
        click("okButton");
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(m_db->prompter().texts(),
             QStringList({QStringLiteral("ID is mandatory!"), QStringLiteral("Wrong ID Length"),
                          QStringLiteral("Already registerd ID. Input new ID."),
                          QStringLiteral("User 2345 has no enrolled fingerprint.\nSave anyway?")}));
    // Without a finger the fpdata column still holds 4 bytes, not an empty value. The empty part
    // before it is the card number.
    QCOMPARE(m_db->rows(QStringLiteral("select id, fname, lname, validtype, seculevel, g_id, "
                                       "cardnum, length(fpdata) from tUser where id = 2345")),
             QStringList{QStringLiteral("2345|Mia|Berg|1|0|4||4")});
    // Made from the group's row with user 0 that init() stored for lock 3.
    QCOMPARE(
        m_db->rows(QStringLiteral("select zid, gid, uid from tGroupSchedule where uid = 2345")),
        QStringList{QStringLiteral("3|4|2345")});
    QCOMPARE(m_db->sink.views, QList<PaneView>{PaneView::Groups});
}

void UserDialogTest::accessTypeOpensItsFieldsAndCardNumbersStopAt14()
{
    m_dialog = open(1, QStringLiteral("[04]  Staff"));
    auto *access = child<QComboBox>("accessTypeCombo");
    // The order is register level, matching level, card number, so each list below reads as
    // fingerprint, fingerprint, card.
    const auto enabled = [this] {
        return QList<bool>{child<QComboBox>("regLevelCombo")->isEnabled(),
                           child<QComboBox>("matchingLevelCombo")->isEnabled(),
                           child<QLineEdit>("cardNumberEdit")->isEnabled()};
    };
    QCOMPARE(enabled(), (QList<bool>{true, true, false}));
    access->setCurrentIndex(1);
    QCOMPARE(enabled(), (QList<bool>{false, false, true}));
    QCOMPARE(runModal(*m_dialog,
                      [this] {
                          // Sends 16 characters. The field stops at 14, so E and F are lost, while
                          // the letters before them show that it takes more than digits.
                          QTest::keyClicks(child<QLineEdit>("cardNumberEdit"),
                                           QStringLiteral("1234567890ABCDEF"));
                          click("okButton");
                      }),
             int(QDialog::Accepted));
    // The stored code is one more than the index in the list: index 1 is saved as 2.
    QCOMPARE(m_db->rows(QStringLiteral("select validtype, cardnum from tUser where id = 1121")),
             QStringList{QStringLiteral("2|1234567890ABCD")});
}

void UserDialogTest::modifyShowsTheStoredRecord()
{
    // Written straight to the table so that the dialog has something other than defaults to show.
    // The blob is all zeros, so the 2 on the enrol button has to come from its length.
    QVERIFY(m_db->exec(QStringLiteral(
        "update tUser set fname = 'Ana', seculevel = '7', cardnum = '42', fpdata = zeroblob(1604) "
        "where id = 1113")));
    m_dialog = open(2, QStringLiteral("[04]  Staff"), QStringLiteral("1113"));
    QCOMPARE(child<QLineEdit>("firstNameEdit")->text(), QStringLiteral("Ana"));
    QCOMPARE(child<QLineEdit>("lastNameEdit")->text(), QStringLiteral("L1113"));
    QCOMPARE(child<QLineEdit>("cardNumberEdit")->text(), QStringLiteral("42"));
    QCOMPARE(child<QComboBox>("matchingLevelCombo")->currentText(), QStringLiteral("7 : High"));
    QCOMPARE(child<QPushButton>("enrolButton")->text(), QStringLiteral("Enroll FP  ( 2 )"));
    QCOMPARE(runModal(*m_dialog,
                      [this] {
                          type("lastNameEdit", QStringLiteral("Lind"));
                          click("okButton");
                      }),
             int(QDialog::Accepted));
    // Only the last name was edited, so everything else must come back as it was. That includes
    // the card number, though its field is closed for a fingerprint user.
    QCOMPARE(m_db->rows(QStringLiteral("select fname, lname, seculevel, cardnum, length(fpdata) "
                                       "from tUser where id = 1113")),
             QStringList{QStringLiteral("Ana|Lind|7|42|1604")});
    QCOMPARE(m_db->sink.views, QList<PaneView>{PaneView::Groups});
}

void UserDialogTest::unofferedAccessTypeIsKeptUntilChosen_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shown");
    // The list has no entry for code 4, so the field shows the bare code as a placeholder.
    QTest::newRow("fingerprint and card") << "[04]  Staff" << 4 << "4"
                                          << "Code 4";
    QTest::newRow("bit 5 alone") << "[04]  Staff" << 4 << "9"
                                 << "Code 9";
    // Code 2 has a name, but group 2 does not offer it. The placeholder is therefore "Card" and
    // not a bare code.
    QTest::newRow("card outside 4 and 5") << "[02]  GM" << 2 << "2"
                                          << "Card";
}

// Saves the same user twice: first without touching the access type, which must keep the stored
// code, then after choosing the fingerprint, which must replace it.
void UserDialogTest::unofferedAccessTypeIsKeptUntilChosen()
{
    QFETCH(QString, clicked);
    QFETCH(int, group);
    QFETCH(QString, code);
    QFETCH(QString, shown);
    QVERIFY(m_db->addUser(2222, group, code));
    m_dialog = open(2, clicked, QStringLiteral("2222"));
    auto *access = child<QComboBox>("accessTypeCombo");
    // Nothing is selected, since picking any entry would change the code on the next save.
    QCOMPARE(access->currentIndex(), -1);
    QCOMPARE(access->placeholderText(), shown);
    QVERIFY(!child<QComboBox>("matchingLevelCombo")->isEnabled());
    QVERIFY(!child<QLineEdit>("cardNumberEdit")->isEnabled());
    const QString stored = QStringLiteral("select validtype, g_id from tUser where id = 2222");
    // No answer is queued and none is needed: with no type chosen there is no fingerprint
    // question.
    QCOMPARE(runModal(*m_dialog, [this] { click("okButton"); }), int(QDialog::Accepted));
    QCOMPARE(m_db->rows(stored), QStringList{code + QStringLiteral("|%1").arg(group)});

    m_dialog = open(2, clicked, QStringLiteral("2222"));
    QCOMPARE(runModal(*m_dialog,
                      [this] {
                          child<QComboBox>("accessTypeCombo")->setCurrentIndex(0);
                          QVERIFY(child<QComboBox>("matchingLevelCombo")->isEnabled());
                          // The user now counts as a fingerprint user without a finger, so the
                          // save asks first.
                          m_db->prompter().queueAnswer(PromptAnswer::Yes);
                          click("okButton");
                      }),
             int(QDialog::Accepted));
    QCOMPARE(m_db->rows(stored), QStringList{QStringLiteral("1|%1").arg(group)});
}

void UserDialogTest::addGgmIsOnlyLeftBySaving()
{
    m_dialog = open(4, QString());
    const int result = runModal(*m_dialog, [this] {
        // Both the Escape key and closing the window must be ignored, as the disabled Cancel
        // button alone would not stop them.
        QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
        m_dialog->close();
        QVERIFY(m_dialog->isVisible());
        type("firstNameEdit", QStringLiteral("Ada"));
        click("okButton");
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(m_db->rows(QStringLiteral("select id, g_id, fname from tUser where fname = 'Ada'")),
             QStringList{QStringLiteral("1121|1|Ada")});
    // Saving the GGM here writes the user only. The one schedule row in the table belongs to user
    // 0.
    QCOMPARE(m_db->rows(QStringLiteral("select count(*) from tGroupSchedule where uid = 1121")),
             QStringList{QStringLiteral("0")});
    QVERIFY(m_db->sink.views.isEmpty());
}

void UserDialogTest::modifyGgmMovesTheGgmToTheNewId()
{
    // Gives the GGM a right to lock 3, to see whether it moves along with the ID.
    QVERIFY(m_db->exec(QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type) "
                                      "values (3, 1, 1111, 1)")));
    m_dialog = open(12, QStringLiteral("[01]  GGM"), QStringLiteral("1111"));
    const int result = runModal(*m_dialog, [this] {
        // 1112 belongs to a user from init(), so this click is refused and the dialog stays open.
        type("userIdEdit", QStringLiteral("1112"));
        click("okButton");
        QVERIFY(m_dialog->isVisible());
        type("userIdEdit", QStringLiteral("2222"));
        m_db->prompter().queueAnswer(PromptAnswer::Yes);
        click("okButton");
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // The first name still reads F1111, which shows that the old record was given the new ID. The
    // single row shows that no copy stayed under 1111.
    QCOMPARE(m_db->rows(QStringLiteral("select id, g_id, fname from tUser where g_id = 1")),
             QStringList{QStringLiteral("2222|1|F1111")});
    QCOMPARE(m_db->rows(QStringLiteral("select zid, gid, uid from tGroupSchedule where gid = 1")),
             QStringList{QStringLiteral("3|1|2222")});
    // A taken ID is refused before any warning.
    QCOMPARE(m_db->prompter().texts(),
             (QStringList{QStringLiteral("Already registerd ID. Input new ID."),
                          QStringLiteral("User 2222 has no enrolled fingerprint.\nSave anyway?")}));
}

void UserDialogTest::warningsNameWhatTheyWarnOfAndNoWritesNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("load");
    // The index in the access type list: 0 for the fingerprint, 1 for the card.
    QTest::addColumn<int>("access");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("warning"); // empty: none

    QTest::newRow("a card another user holds")
        << 1 << "" << 1 << "40123"
        << "Card number 40123 is already held by user 1113 (Ann Lee).\nSave anyway?";
    QTest::newRow("a card user of another card") << 1 << "" << 1 << "40124"
                                                 << "";
    QTest::newRow("another user's card on a change")
        << 2 << "1114" << 1 << "40123"
        << "Card number 40123 is already held by user 1113 (Ann Lee).\nSave anyway?";
    // Saving a user with the card they already hold must not warn about themselves.
    QTest::newRow("the user's own card") << 2 << "1113" << 1 << "40123"
                                         << "";
    QTest::newRow("a fingerprint user without a finger")
        << 1 << "" << 0 << ""
        << "User 1121 has no enrolled fingerprint.\nSave anyway?";
}

// Where a warning is due, OK is clicked twice: unanswered, which must change nothing, and then
// with Yes, which must save. Without a warning the first click saves.
void UserDialogTest::warningsNameWhatTheyWarnOfAndNoWritesNothing()
{
    QFETCH(int, mode);
    QFETCH(QString, load);
    QFETCH(int, access);
    QFETCH(QString, card);
    QFETCH(QString, warning);
    // Makes user 1113 the holder of card 40123, under the name the warnings quote.
    QVERIFY(m_db->exec(QStringLiteral("update tUser set fname = 'Ann', lname = 'Lee', "
                                      "validtype = '2', cardnum = '40123' where id = 1113")));
    const QString stored = QStringLiteral("select id, validtype, cardnum from tUser order by id");
    const QStringList before = m_db->rows(stored);
    m_dialog = open(mode, QStringLiteral("[04]  Staff"), load);
    // Read from the dialog because adding proposes an ID, 1121 here, while modifying shows the
    // loaded one.
    const QString id = child<QLineEdit>("userIdEdit")->text();
    const int result = runModal(*m_dialog, [&] {
        child<QComboBox>("accessTypeCombo")->setCurrentIndex(access);
        // The card field is closed for the fingerprint, so there is nothing to type into it.
        if (access == 1)
            type("cardNumberEdit", card);
        click("okButton");
        if (warning.isEmpty())
            return;
        QVERIFY(m_dialog->isVisible());
        // No answer was queued for this click, and the dialog takes the unanswered question as a
        // no.
        QCOMPARE(m_db->prompter().texts(), QStringList{warning});
        QCOMPARE(m_db->prompter().prompts().front().buttons, PromptButtons::YesNo);
        QCOMPARE(m_db->rows(stored), before);
        QVERIFY(m_db->sink.views.isEmpty());
        m_db->prompter().queueAnswer(PromptAnswer::Yes);
        click("okButton");
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // The same question comes up on both clicks, so its text is recorded twice.
    const QStringList asked = warning.isEmpty() ? QStringList{} : QStringList{warning, warning};
    QCOMPARE(m_db->prompter().texts(), asked);
    // Index 0 is stored as 1 and index 1 as 2. The fingerprint row reads "1|", as its card number
    // is empty.
    QCOMPARE(
        m_db->rows(QStringLiteral("select validtype, cardnum from tUser where id = %1").arg(id)),
        QStringList{QStringLiteral("%1|%2").arg(access + 1).arg(card)});
    // One view in total, so the refused click added none.
    QCOMPARE(m_db->sink.views, QList<PaneView>{PaneView::Groups});
}

QTEST_MAIN(UserDialogTest)
#include "UserDialogTest.moc"
