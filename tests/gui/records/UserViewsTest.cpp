// The group view, the all-users view and the shift-group dialog on the
// offscreen platform, over a real database.

#include "UserGuiDatabase.h"

#include "core/app/ProcessState.h"
#include "gui/app/RunModal.h"
#include "gui/records/CViewGroup.h"
#include "gui/records/CViewUsers.h"
#include "gui/records/ShiftGroupDialog.h"
#include "gui/ui/ReportList.h"
#include "support/ManualClock.h"
#include "support/PdfPrinterChooser.h"
#include "support/PdfWords.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace
{

const QString kStaff = QStringLiteral("[04]  Staff");

QStringList rowTexts(const ReportList &list)
{
    QStringList rows;
    for (int row = 0; row < list.itemCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list.columnCount(); ++column)
            cells.append(list.text(row, column));
        rows.append(cells.join(u'|'));
    }
    return rows;
}

void tick(ReportList &list, const QList<int> &rows)
{
    for (const int row : rows)
        list.setChecked(row, true);
}

} // namespace

class UserViewsTest : public QObject
{
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void groupViewListsItsGroup_data();
    void groupViewListsItsGroup();
    void editNeedsExactlyOneTickAndOpensTheRightMode_data();
    void editNeedsExactlyOneTickAndOpensTheRightMode();
    void enterOrADoubleClickOnARowEditsItsUser_data();
    void enterOrADoubleClickOnARowEditsItsUser();
    void aHighlightedRowCountsWhenNoBoxIsTicked();
    void addUserOpensTheDialogForTheViewsGroup();
    void deleteRemovesTheTickedUsers();
    void changeGroupMovesWhoMayGo();
    void shiftDialogNeedsATickAndReadsTheManagementNode();
    void allUsersViewListsEveryUserWithAGroup();
    void allUsersViewPrintsUnderUserInformation();
    void formIsCentredOnItsFrameAndGrowsWithTheView_data();
    void formIsCentredOnItsFrameAndGrowsWithTheView();

  private:
    // Clicks the button and hands the modal dialog it opens to the body,
    // which may close it; one left open is closed. False when none opened.
    bool clickAndServe(QPushButton *button, const std::function<void(QDialog *)> &body);
    bool serve(const std::function<void()> &trigger, const std::function<void(QDialog *)> &body);
    // The title and ID field of the user dialog that the trigger opens,
    // empty when none opened.
    QStringList openedUserDialog(const std::function<void()> &trigger);
    std::unique_ptr<CViewGroup> groupView(int mode, const QString &clicked);

    std::unique_ptr<UserGuiDatabase> m_db;
};

void UserViewsTest::init()
{
    m_db = std::make_unique<UserGuiDatabase>();
    QVERIFY2(m_db->error().isEmpty(), qPrintable(m_db->error()));
    QVERIFY(m_db->addGroup(2, QStringLiteral("GM")));
    QVERIFY(m_db->addGroup(4, QStringLiteral("Staff")));
    QVERIFY(m_db->addGroup(5, QStringLiteral("Guests")));
    QVERIFY(m_db->addUser(1111, 1));
    QVERIFY(m_db->addUser(1112, 4, QStringLiteral("2")));
    QVERIFY(m_db->addUser(1113, 4));
    QVERIFY(m_db->addUser(1114, 0));
    QVERIFY(m_db->addUser(1115, 3)); // a group without its row
    QVERIFY(m_db->exec(QStringLiteral(
        "update tUser set cardnum = '00998877', fpdata = zeroblob(4) where id = 1112")));
    QVERIFY(m_db->exec(QStringLiteral("update tUser set fpdata = zeroblob(804) where id = 1113")));
    for (const char *row : {"1, 4, 0, 4", "1, 4, 1112, 4", "1, 4, 1113, 4", "2, 5, 0, 5"})
        QVERIFY(m_db->exec(QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type) "
                                          "values (%1)")
                               .arg(QLatin1String(row))));
}

void UserViewsTest::cleanup()
{
    m_db.reset();
}

bool UserViewsTest::clickAndServe(QPushButton *button, const std::function<void(QDialog *)> &body)
{
    return serve([button] { button->click(); }, body);
}

QStringList UserViewsTest::openedUserDialog(const std::function<void()> &trigger)
{
    QStringList shown;
    serve(trigger, [&shown](QDialog *dialog) {
        shown = QStringList{dialog->windowTitle(),
                            dialog->findChild<QLineEdit *>(QStringLiteral("userIdEdit"))->text()};
        dialog->reject();
    });
    return shown;
}

bool UserViewsTest::serve(const std::function<void()> &trigger,
                          const std::function<void(QDialog *)> &body)
{
    bool served = false;
    QTimer::singleShot(0, this, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            served = true;
            body(dialog);
            if (dialog->isVisible())
                dialog->done(kLeftOpen);
        }
    });
    trigger();
    QCoreApplication::processEvents();
    return served;
}

std::unique_ptr<CViewGroup> UserViewsTest::groupView(int mode, const QString &clicked)
{
    processState().dialogMode = mode;
    processState().tree.clicked.self = clicked;
    return std::make_unique<CViewGroup>(m_db->sink);
}

void UserViewsTest::groupViewListsItsGroup_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QList<bool>>("enabled"); // add, edit, delete, change group

    QTest::newRow("a user group") << 9 << kStaff
                                  << QStringList{"1112|F1112 L1112|[04]  Staff|Card|N|00998877",
                                                 "1113|F1113 L1113|[04]  Staff|FP|Y|"}
                                  << "[04]  Staff ( Number of Users : 2 )"
                                  << QList<bool>{true, true, true, true};
    QTest::newRow("the GGM group")
        << 9 << "[01]  GGM" << QStringList{"1111|F1111 L1111|[01]  GGM|FP|N|"}
        << "[01]  GGM ( Number of Users : 1 )" << QList<bool>{false, true, false, false};
    QTest::newRow("the unassigned users")
        << 9 << "[00]  Unassigned" << QStringList{"1114|F1114 L1114|[00]  Unassigned|FP|N|"}
        << "[00]  Unassigned ( Number of Users : 1 )" << QList<bool>{true, false, true, true};
    QTest::newRow("after an unassigned Add User")
        << 5 << "User & Group Management" << QStringList{"1114|F1114 L1114|[00]  Unassigned|FP|N|"}
        << "Unassigned ( Number of Users : 1 )" << QList<bool>{true, false, true, true};
    QTest::newRow("a group with no users")
        << 9 << "[05]  Guests" << QStringList{} << "[05]  Guests ( Number of Users : 0 )"
        << QList<bool>{true, true, true, true};
}

void UserViewsTest::groupViewListsItsGroup()
{
    QFETCH(int, mode);
    QFETCH(QString, clicked);
    QFETCH(QStringList, rows);
    QFETCH(QString, count);
    QFETCH(QList<bool>, enabled);
    const std::unique_ptr<CViewGroup> view = groupView(mode, clicked);
    QCOMPARE(view->objectName(), QStringLiteral("groupsView"));
    auto *list = view->findChild<ReportList *>(QStringLiteral("userList"));
    QCOMPARE(rowTexts(*list), rows);
    QVERIFY(list->hasCheckBoxes());
    QVERIFY(list->fullRowSelect());
    QCOMPARE(list->fixedRowHeight(), 20);
    QStringList columns;
    for (int column = 0; column < list->columnCount(); ++column)
        columns.append(list->columnTitle(column) + QLatin1Char(':') +
                       QString::number(list->columnWidth(column)));
    QCOMPARE(columns, (QStringList{"User ID:57", "Name:150", "Group:120", "Type:50", "FP:30",
                                   "Cardnumber:90"}));
    QCOMPARE(view->findChild<QLabel *>(QStringLiteral("countLabel"))->text(), count);
    QList<bool> buttons;
    for (const char *name :
         {"addUserButton", "editUserButton", "deleteUserButton", "changeGroupButton"})
        buttons.append(view->findChild<QPushButton *>(QString::fromLatin1(name))->isEnabled());
    QCOMPARE(buttons, enabled);
}

void UserViewsTest::editNeedsExactlyOneTickAndOpensTheRightMode_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("id");
    QTest::newRow("none") << kStaff << QList<int>{} << "No user selected."
                          << ""
                          << "";
    QTest::newRow("two") << kStaff << QList<int>{0, 1} << "Check only one"
                         << ""
                         << "";
    QTest::newRow("one user") << kStaff << QList<int>{1} << ""
                              << "Modify User"
                              << "1113";
    QTest::newRow("the GGM") << "[01]  GGM" << QList<int>{0} << ""
                             << "Modify GGM"
                             << "1111";
}

void UserViewsTest::editNeedsExactlyOneTickAndOpensTheRightMode()
{
    QFETCH(QString, clicked);
    QFETCH(QList<int>, ticked);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, id);
    const std::unique_ptr<CViewGroup> view = groupView(9, clicked);
    tick(*view->findChild<ReportList *>(QStringLiteral("userList")), ticked);
    QString shownTitle;
    QString shownId;
    const bool opened = clickAndServe(
        view->findChild<QPushButton *>(QStringLiteral("editUserButton")), [&](QDialog *dialog) {
            shownTitle = dialog->windowTitle();
            shownId = dialog->findChild<QLineEdit *>(QStringLiteral("userIdEdit"))->text();
            dialog->reject();
        });
    QCOMPARE(opened, !title.isEmpty());
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownId, id);
    QCOMPARE(m_db->prompter().texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QVERIFY(m_db->sink.views.isEmpty());
}

void UserViewsTest::enterOrADoubleClickOnARowEditsItsUser_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("opened"); // title, ID; empty for none

    QTest::newRow("Enter on a user") << kStaff << false << 1 << QStringList{"Modify User", "1113"};
    QTest::newRow("double click on a user")
        << kStaff << true << 0 << QStringList{"Modify User", "1112"};
    QTest::newRow("Enter on the GGM")
        << "[01]  GGM" << false << 0 << QStringList{"Modify GGM", "1111"};
    QTest::newRow("the unassigned users do not edit")
        << "[00]  Unassigned" << true << 0 << QStringList{};
}

// The row acted on is the one entered or double-clicked, whatever is ticked.
void UserViewsTest::enterOrADoubleClickOnARowEditsItsUser()
{
    QFETCH(QString, clicked);
    QFETCH(bool, doubleClick);
    QFETCH(int, row);
    QFETCH(QStringList, opened);
    const std::unique_ptr<CViewGroup> view = groupView(9, clicked);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    auto *list = view->findChild<ReportList *>(QStringLiteral("userList"));
    if (list->itemCount() > 1)
        tick(*list, {1 - row});
    const QModelIndex index = list->model()->index(row, 1);
    const QStringList shown = openedUserDialog([&] {
        if (doubleClick) {
            const QPoint at = list->visualRect(index).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        } else {
            list->setFocus();
            list->setCurrentIndex(index);
            QTest::keyClick(list, Qt::Key_Return);
        }
    });
    QCOMPARE(shown, opened);
    QVERIFY(m_db->prompter().texts().isEmpty());
}

void UserViewsTest::aHighlightedRowCountsWhenNoBoxIsTicked()
{
    const std::unique_ptr<CViewGroup> view = groupView(9, kStaff);
    auto *list = view->findChild<ReportList *>(QStringLiteral("userList"));
    auto *edit = view->findChild<QPushButton *>(QStringLiteral("editUserButton"));
    list->selectRow(1);
    QCOMPARE(openedUserDialog([edit] { edit->click(); }), (QStringList{"Modify User", "1113"}));
    // A tick wins over the highlight.
    tick(*list, {0});
    QCOMPARE(openedUserDialog([edit] { edit->click(); }), (QStringList{"Modify User", "1112"}));
    list->setChecked(0, false);

    m_db->prompter().queueAnswer(PromptAnswer::Yes);
    view->findChild<QPushButton *>(QStringLiteral("deleteUserButton"))->click();
    QCOMPARE(m_db->prompter().texts(),
             QStringList{QStringLiteral("Do you really want to delete?")});
    QCOMPARE(m_db->rows(QStringLiteral("select id from tUser where g_id = 4")),
             QStringList{QStringLiteral("1112")});
}

void UserViewsTest::addUserOpensTheDialogForTheViewsGroup()
{
    const std::unique_ptr<CViewGroup> view = groupView(9, kStaff);
    QString title;
    QVERIFY(clickAndServe(view->findChild<QPushButton *>(QStringLiteral("addUserButton")),
                          [&](QDialog *dialog) {
                              title = dialog->windowTitle();
                              // saved without a finger
                              m_db->prompter().queueAnswer(PromptAnswer::Yes);
                              dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
                          }));
    QCOMPARE(title, QStringLiteral("Add User"));
    QCOMPARE(processState().dialogMode, 1);
    QCOMPARE(m_db->rows(QStringLiteral("select id, g_id from tUser where id = 1121")),
             QStringList{QStringLiteral("1121|4")});
    QCOMPARE(m_db->sink.views, QList<PaneView>{PaneView::Groups});
}

void UserViewsTest::deleteRemovesTheTickedUsers()
{
    const std::unique_ptr<CViewGroup> view = groupView(9, kStaff);
    tick(*view->findChild<ReportList *>(QStringLiteral("userList")), {0, 1});
    m_db->prompter().queueAnswer(PromptAnswer::Yes);
    view->findChild<QPushButton *>(QStringLiteral("deleteUserButton"))->click();
    QCOMPARE(m_db->prompter().texts(),
             QStringList{QStringLiteral("Do you really want to delete?")});
    QCOMPARE(m_db->rows(QStringLiteral("select id from tUser order by id")),
             (QStringList{"1111", "1114", "1115"}));
    QCOMPARE(m_db->rows(QStringLiteral("select uid from tGroupSchedule order by uid")),
             (QStringList{"0", "0"}));
    QCOMPARE(m_db->sink.views, QList<PaneView>{PaneView::Groups});
}

void UserViewsTest::changeGroupMovesWhoMayGo()
{
    const std::unique_ptr<CViewGroup> view = groupView(9, kStaff);
    QStringList targets;
    QString source;
    QVERIFY(clickAndServe(
        view->findChild<QPushButton *>(QStringLiteral("changeGroupButton")), [&](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Shift Group"));
            source = dialog->findChild<QLabel *>(QStringLiteral("sourceLabel"))->text();
            auto *target = dialog->findChild<QComboBox *>(QStringLiteral("targetGroupCombo"));
            for (int i = 0; i < target->count(); ++i)
                targets.append(target->itemText(i));
            auto *users = dialog->findChild<ReportList *>(QStringLiteral("userList"));
            QCOMPARE(rowTexts(*users), (QStringList{"1112|F1112 L1112", "1113|F1113 L1113"}));
            dialog->findChild<QPushButton *>(QStringLiteral("allSelectButton"))->click();
            QCOMPARE(users->isChecked(0) && users->isChecked(1), true);
            target->setCurrentText(QStringLiteral("02  GM"));
            dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
            QVERIFY(!dialog->isVisible());
        }));
    QCOMPARE(source, kStaff);
    QCOMPARE(targets, (QStringList{"00  Unassigned", "02  GM", "04  Staff", "05  Guests"}));
    // The card user stays in group 4; the other leaves the group's zone.
    QCOMPARE(m_db->rows(QStringLiteral("select id, g_id from tUser where id in (1112, 1113) "
                                       "order by id")),
             (QStringList{"1112|4", "1113|2"}));
    QCOMPARE(m_db->rows(QStringLiteral("select uid from tGroupSchedule where uid > 0")),
             QStringList{"1112"});
    QCOMPARE(m_db->tree.refreshes, 1);
    QCOMPARE(m_db->sink.views, QList<PaneView>{PaneView::Groups});
}

void UserViewsTest::shiftDialogNeedsATickAndReadsTheManagementNode()
{
    processState().tree.clicked.self = QStringLiteral("User & Group Management");
    ShiftGroupDialog dialog(m_db->sink);
    auto *users = dialog.findChild<ReportList *>(QStringLiteral("userList"));
    auto *target = dialog.findChild<QComboBox *>(QStringLiteral("targetGroupCombo"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("sourceLabel"))->text(),
             QStringLiteral("[00] Unasigned"));
    QCOMPARE(rowTexts(*users), QStringList{"1114|F1114 L1114"});
    QCOMPARE(target->currentIndex(), -1);
    // No target, no move: the users would otherwise land in group 0.
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("okButton"));
    QVERIFY(!ok->isEnabled());
    const int result = runModal(dialog, [&] {
        users->setChecked(0, true);
        ok->click();
        QVERIFY(dialog.isVisible());
        target->setCurrentText(QStringLiteral("05  Guests"));
        QVERIFY(ok->isEnabled());
        dialog.findChild<QPushButton *>(QStringLiteral("allSelectButton"))->click();
        dialog.findChild<QPushButton *>(QStringLiteral("allCancelButton"))->click();
        QVERIFY(!users->isChecked(0));
        ok->click();
        QVERIFY(dialog.isVisible());
        users->setChecked(0, true);
        ok->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(m_db->prompter().texts(), QStringList{QStringLiteral("No user selected.")});
    QCOMPARE(m_db->rows(QStringLiteral("select g_id from tUser where id = 1114")),
             QStringList{"5"});
    QCOMPARE(
        m_db->rows(QStringLiteral("select zid, gid, type from tGroupSchedule where uid = 1114")),
        QStringList{"2|5|5"});
}

void UserViewsTest::allUsersViewListsEveryUserWithAGroup()
{
    CViewUsers view;
    QCOMPARE(view.objectName(), QStringLiteral("usersView"));
    auto *list = view.findChild<ReportList *>(QStringLiteral("userList"));
    QCOMPARE(rowTexts(*list), (QStringList{"1111|F1111 L1111|[01]  GGM|FP|N|",
                                           "1112|F1112 L1112|[04]  Staff|Card|N|00998877",
                                           "1113|F1113 L1113|[04]  Staff|FP|Y|",
                                           "1114|F1114 L1114|[00]  Unassigned|FP|N|"}));
    QVERIFY(!list->hasCheckBoxes());
    QVERIFY(list->fullRowSelect());
    QCOMPARE(view.findChild<QLabel *>(QStringLiteral("countLabel"))->text(),
             QStringLiteral("( Number of All Users : 4 )"));
    QVERIFY(view.findChild<QPushButton *>(QStringLiteral("saveButton"))->isEnabled());
    QVERIFY(view.findChild<QPushButton *>(QStringLiteral("printButton"))->isEnabled());
    view.show();
    QVERIFY(!view.findChild<QPushButton *>(QStringLiteral("importButton"))->isVisible());
}

void UserViewsTest::allUsersViewPrintsUnderUserInformation()
{
    const ManualClock clock(QDateTime(QDate(2024, 12, 9), QTime(8, 7, 6)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("users.pdf"));
    CViewUsers view;
    view.setPrinterChooser(std::make_unique<PdfPrinterChooser>(path));
    QTest::mouseClick(view.findChild<QPushButton *>(QStringLiteral("printButton")), Qt::LeftButton);
    QVERIFY(m_db->prompter().texts().isEmpty());

    const QList<PdfPage> pages = readPdfWords(path);
    QCOMPARE(pages.size(), 1);
    const PdfPage &page = pages.first();
    const PdfWord title = page.find(QStringLiteral("User"));
    QCOMPARE(page.lineText(title.box.top()), QStringLiteral("User Information"));
    // The print time alone, at the right end of the band; no period.
    const PdfWord time = page.find(QStringLiteral("2024.12.09"));
    QCOMPARE(page.lineText(time.box.top()), QStringLiteral("2024.12.09 08:07:06"));
    QVERIFY(time.box.left() > page.size.width() / 2);
    QVERIFY(page.find(QStringLiteral("[Duration:")).text.isEmpty());
    for (const char *cell :
         {"1111", "1112", "1113", "1114", "[04]", "Staff", "00998877", "Cardnumber"})
        QVERIFY2(!page.find(QString::fromLatin1(cell)).text.isEmpty(), cell);
    QCOMPARE(page.lineText(page.find(QStringLiteral("/")).box.top()), QStringLiteral("1 / 1"));
}

void UserViewsTest::formIsCentredOnItsFrameAndGrowsWithTheView_data()
{
    QTest::addColumn<bool>("groups");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("frame");
    QTest::addColumn<QSize>("frameSize");
    QTest::newRow("group view, wide")
        << true << QSize(1000, 700) << QPoint(20, 70) << QSize(960, 610);
    QTest::newRow("group view, narrow")
        << true << QSize(500, 400) << QPoint(0, 70) << QSize(700, 520);
    QTest::newRow("all users, wide")
        << false << QSize(790, 640) << QPoint(20, 70) << QSize(750, 550);
    QTest::newRow("all users, maximised")
        << false << QSize(1690, 1015) << QPoint(20, 70) << QSize(1650, 925);
}

void UserViewsTest::formIsCentredOnItsFrameAndGrowsWithTheView()
{
    QFETCH(bool, groups);
    QFETCH(QSize, size);
    QFETCH(QPoint, frame);
    QFETCH(QSize, frameSize);
    std::unique_ptr<QWidget> view;
    if (groups)
        view = groupView(9, kStaff);
    else
        view = std::make_unique<CViewUsers>();
    auto *form = view->findChild<QFrame *>(QStringLiteral("formFrame"));
    auto *list = view->findChild<ReportList *>(QStringLiteral("userList"));
    const QPoint listInFrame = list->pos() - form->pos();
    for (const QSize step : {QSize(300, 200), size}) {
        view->resize(step);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
    QCOMPARE(form->pos(), frame);
    QCOMPARE(form->size(), frameSize);
    QCOMPARE(list->pos() - form->pos(), listInFrame);
    // The list and the buttons keep their distances to the frame's edges.
    QCOMPARE(form->geometry().right() - list->geometry().right(), 20);
    QCOMPARE(form->geometry().bottom() - list->geometry().bottom(), 76);
}

QTEST_MAIN(UserViewsTest)
#include "UserViewsTest.moc"
