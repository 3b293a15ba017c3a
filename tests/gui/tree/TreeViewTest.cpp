// The navigation tree in the main frame: clicks, menus and commands with
// real widgets over a real SQLite database.

#include "core/tree/TreeView.h"
#include "core/app/ProcessState.h"
#include "gui/app/CMainFrame.h"
#include "gui/tree/CLeftView.h"
#include "gui/tree/NodeMenuWidget.h"
#include "gui/tree/TreeImages.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"
#include "support/WidgetPaths.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace
{

// The labels the tree makes of the rows that init() inserts; the paths in the tests must match
// them to the letter.
const QString kRoot = QStringLiteral("Keyrune Tower");
const QString kManagement = QStringLiteral("User & Group Management");
// A lock's id is padded to four digits and followed by two spaces. A group has two digits, with
// two spaces under User & Group Management ("[04]  Staff") but one under a lock ("[04] Staff"), so
// a path with the wrong spacing finds no node.
const QString kDoor = QStringLiteral("[0003]  Door");

// Null when no popup is open, or when the open popup is not a menu.
QMenu *openMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Finds an item by the command number kept in its data, since the same command has different texts
// in different menus. Returns null when the menu does not hold the command.
QAction *menuAction(QMenu *menu, int command)
{
    for (QAction *action : menu->actions())
        if (!action->isSeparator() && action->data().toInt() == command)
            return action;
    return nullptr;
}

} // namespace

// init() gives each test a fresh process state, prompter and database. A test that needs the main
// frame calls createFrame() itself, after adding any further rows the tree is to show.
class TreeViewTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clicksSwitchTheRightPane_data();
    void clicksSwitchTheRightPane();
    void clickingTheSameNodeTwiceBuildsTheViewAgain();
    void keysActAsAClickOnTheHighlightedNode_data();
    void keysActAsAClickOnTheHighlightedNode();
    void menuKeysOpenTheHighlightedNodesMenu_data();
    void menuKeysOpenTheHighlightedNodesMenu();
    void aRightClickMovesTheHighlight();
    void onlyNodesWithChildrenShowAnExpandButton();
    void menusHoldTheirItemsInOrder_data();
    void menusHoldTheirItemsInOrder();
    void addGroupIsGreyedWhileGroups1To5Exist();
    void removeFromLockAsksThenDeletesTheRowsAndRebuilds();
    void commandsSwitchViewsAndSetTheMode_data();
    void commandsSwitchViewsAndSetTheMode();
    void editFacilityOpensTheFacilityDialog();
    void theTreeIsBuiltWhenFirstShown();
    void theSevenImagesAreDrawn();

  private:
    // A failed check in here, as in createFrame(), returns from the helper only: the test is
    // marked as failed, but its function runs on.
    void prepare(const QString &statement);
    void createFrame();
    // Valid only after createFrame(), as there is no frame before it.
    CLeftView *tree() const { return m_frame->leftView(); }
    // Null when the tree has no such node, which some tests expect. It is looked up anew on each
    // call, so it still finds the right item after the tree was rebuilt.
    QTreeWidgetItem *node(const QStringList &path) const;
    QPoint positionOf(const QStringList &path) const;
    // Clicks with the right button; the menu that opened (menuId, 0 for
    // none) is handed to onMenu and then closed unless onMenu chose an item.
    int rightClick(const QPoint &position, const std::function<void(QMenu *)> &onMenu = {});
    // Closes the menu that the next event loop finds open; its menuId, 0
    // for none, lands in shown.
    void closeMenuWhenShown(int &shown);

    // One settings folder serves the whole run, while the members below are made anew for each
    // test.
    QTemporaryDir m_settings;
    std::unique_ptr<ScopedPrompter> m_prompter;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<CMainFrame> m_frame;
};

void TreeViewTest::initTestCase()
{
    QVERIFY(m_settings.isValid());
    // On Unix this sends the user's native settings to the temporary folder, so the tests neither
    // read nor change the real ones. It affects only QSettings objects created later, hence its
    // place before the first test.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
}

// Sets up one facility, one group, one lock and four schedule rows. The state is reset first,
// since it is global to the process and would otherwise carry over between tests.
void TreeViewTest::init()
{
    resetProcessState();
    m_prompter = std::make_unique<ScopedPrompter>();
    m_db = std::make_unique<TestDatabase>();
    QVERIFY2(m_db->ready(), qPrintable(m_db->error()));
    prepare("insert into tFacility (id, name, pwd) values (1, 'Keyrune Tower', 'x')");
    prepare("insert into tGroup (id, name) values (4, 'Staff')");
    // The schedule rows below refer to this lock by its id, 3, through their own zid column.
    prepare("insert into tLock (zid, id, name) values (0, 3, 'Door')");
    // Each string fills the first three values, so "3, 4, 1111" means lock 3, group 4, user 1111.
    // Group 4 has two rows on lock 3, which must show as one node and be deleted together; the row
    // for lock 7 must survive that deletion.
    for (const char *row : {"3, 1, 0", "3, 4, 0", "3, 4, 1111", "7, 4, 0"})
        prepare(QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type) values (%1, 1)")
                    .arg(QLatin1String(row)));
}

// Takes things down in the reverse order of their creation, so that the frame and its widgets are
// gone before the database and the prompter. The state is reset last, when no widget is left to
// change it.
void TreeViewTest::cleanup()
{
    m_frame.reset();
    m_db.reset();
    m_prompter.reset();
    resetProcessState();
}

void TreeViewTest::prepare(const QString &statement)
{
    QVERIFY2(m_db->raw().exec(statement), qPrintable(m_db->raw().error()));
}

// The frame is created before the database is connected, so that the logon
// sequence finds nothing to ask; the facility's tree then appears through
// RefreshTree, as after the first-run facility dialog.
void TreeViewTest::createFrame()
{
    m_frame = std::make_unique<CMainFrame>();
    QCOMPARE(m_frame->OnCreate(), 0);
    // The clicks are aimed at positions of visible items, so the window has to be on the screen
    // before a test asks for them.
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    // An empty tree here proves that the root found after RefreshTree() comes from that call and
    // not from showing the frame.
    QCOMPARE(tree()->topLevelItemCount(), 0);
    QVERIFY(m_db->connect());
    RefreshTree();
    QCOMPARE(tree()->topLevelItemCount(), 1);
}

QTreeWidgetItem *TreeViewTest::node(const QStringList &path) const
{
    return treeNode(*tree(), path);
}

// Gives a point in the coordinates of the viewport, which is why the clicks are sent to viewport()
// and not to the tree itself.
QPoint TreeViewTest::positionOf(const QStringList &path) const
{
    // An empty path stands for empty space: 40 pixels in from the left and 10 up from the bottom
    // edge, which lies below the last node as long as the tree does not fill the viewport.
    if (path.isEmpty())
        return tree()->viewport()->rect().bottomLeft() + QPoint(40, -10);
    QTreeWidgetItem *item = node(path);
    // A missing node gives a point outside the viewport, so that a click there cannot hit another
    // node by chance.
    return item ? tree()->visualItemRect(item).center() : QPoint(-1, -1);
}

// Call this before sending the key that opens the menu. The timer keeps a reference to shown, so
// the variable must live until the timer has fired.
void TreeViewTest::closeMenuWhenShown(int &shown)
{
    QTimer::singleShot(0, this, [&shown] {
        if (QMenu *menu = openMenu()) {
            shown = menu->property("menuId").toInt();
            menu->close();
        }
    });
}

// The timer is set before the click because the menu runs its own event loop inside mouseClick(),
// which does not return until the menu is closed. The timer fires in that loop, reads the menu's
// id, lets onMenu act on it and closes what is still open.
int TreeViewTest::rightClick(const QPoint &position, const std::function<void(QMenu *)> &onMenu)
{
    int shown = 0;
    QTimer::singleShot(0, this, [&] {
        QMenu *menu = openMenu();
        if (!menu)
            return;
        // Read before onMenu runs, since choosing an item there closes the menu.
        shown = menu->property("menuId").toInt();
        if (onMenu)
            onMenu(menu);
        // Asked for again rather than reusing the pointer, because onMenu may have closed the menu
        // by choosing an item.
        if (openMenu())
            openMenu()->close();
    });
    QTest::mouseClick(tree()->viewport(), Qt::RightButton, {}, position);
    // When no menu opened, the timer is still waiting. It has to fire here, while the locals and
    // onMenu that it refers to still exist; shown then stays 0.
    QCoreApplication::processEvents();
    return shown;
}

// Each row names a node, the view a click on it brings up, the menu a right click opens (0 for
// none) and the dialogMode left behind. Only the groups below User & Group Management leave 9. The
// same group gives another view and another menu when it is clicked under a lock.
void TreeViewTest::clicksSwitchTheRightPane_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("view"); // empty: the right pane keeps its view
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("modeAfterClick");

    QTest::newRow("root") << QStringList{kRoot} << "facilityView" << 137 << 0;
    QTest::newRow("Holidays") << QStringList{kRoot, "Holidays"} << "holidaysView" << 138 << 0;
    QTest::newRow("User & Group Management")
        << QStringList{kRoot, kManagement} << "usersView" << 144 << 0;
    QTest::newRow("group") << QStringList{kRoot, kManagement, "[04]  Staff"} << "groupsView" << 139
                           << 9;
    QTest::newRow("[01]  GGM") << QStringList{kRoot, kManagement, "[01]  GGM"} << "groupsView" << 0
                               << 9;
    QTest::newRow("[00]  Unassigned")
        << QStringList{kRoot, kManagement, "[00]  Unassigned"} << "groupsView" << 157 << 9;
    QTest::newRow("lock") << QStringList{kRoot, kDoor} << "zoneView" << 151 << 0;
    QTest::newRow("Schedules") << QStringList{kRoot, kDoor, "Schedules"} << "scheduleZoneView"
                               << 160 << 0;
    QTest::newRow("lock group") << QStringList{kRoot, kDoor, "[04] Staff"} << "scheduleGroupsView"
                                << 161 << 0;
    QTest::newRow("GGM under a lock")
        << QStringList{kRoot, kDoor, "[01] GGM"} << "scheduleGroupsView" << 0 << 0;
    // The empty path clicks beside the nodes: no menu opens and the pane stays as it is.
    QTest::newRow("empty space") << QStringList{} << QString() << 0 << 0;
}

void TreeViewTest::clicksSwitchTheRightPane()
{
    QFETCH(QStringList, path);
    QFETCH(QString, view);
    QFETCH(int, menu);
    QFETCH(int, modeAfterClick);
    createFrame();
    const QPoint position = positionOf(path);
    // Checks that the node exists before clicking, so that a wrong label fails here and not as a
    // puzzling view later on.
    QVERIFY(path.isEmpty() || node(path));
    if (path.isEmpty())
        QVERIFY(!tree()->itemAt(position));

    // Both buttons must switch the pane alike; only the right one may open a menu.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        // Starts from a view that no row expects, so a click that does nothing cannot pass for one
        // that switched the pane.
        m_frame->ShowAuditTrailView();
        // A QPointer turns null when the old view is deleted. A plain pointer could compare equal
        // to a new view built at the same address.
        QPointer<QWidget> before = m_frame->rightView();
        // Cleared for each button, so that a 9 left by the left click cannot stand in for the
        // right click's own.
        processState().dialogMode = 0;
        int shown = 0;
        QString viewUnderMenu;
        if (button == Qt::LeftButton)
            QTest::mouseClick(tree()->viewport(), button, {}, position);
        else
            shown = rightClick(
                position, [&](QMenu *) { viewUnderMenu = m_frame->rightView()->objectName(); });
        const QString expected = view.isEmpty() ? QStringLiteral("auditTrailView") : view;
        QCOMPARE(m_frame->rightView()->objectName(), expected);
        QCOMPARE(m_frame->rightView() == before.data(), view.isEmpty());
        QCOMPARE(shown, button == Qt::RightButton ? menu : 0);
        // The node's view is in place before its menu opens.
        if (shown)
            QCOMPARE(viewUnderMenu, view);
        QCOMPARE(processState().dialogMode, modeAfterClick);
        QCOMPARE(processState().tree.clicked.hit, !path.isEmpty());
        // value() gives an empty string for an index out of range. So the root, with one path
        // element, expects an empty parent, and a click on empty space expects both names to be
        // empty.
        QCOMPARE(processState().tree.clicked.self, path.value(path.size() - 1));
        QCOMPARE(processState().tree.clicked.parent, path.value(path.size() - 2));
    }
}

// A second click on a node must replace its view with a new one of the same kind rather than keep
// the old one.
void TreeViewTest::clickingTheSameNodeTwiceBuildsTheViewAgain()
{
    createFrame();
    const QPoint lock = positionOf({kRoot, kDoor});
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, lock);
    QPointer<QWidget> first = m_frame->rightView();
    QCOMPARE(first->objectName(), QStringLiteral("zoneView"));
    // The wait of 500 ms keeps the two clicks apart, so that they count as two single clicks and
    // not as a double click.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, lock, 500);
    // Objects given to deleteLater() go only when an event loop gets to them. None runs here, so
    // their deletion is forced before the check that the old view is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QCOMPARE(m_frame->rightView()->objectName(), QStringLiteral("zoneView"));
}

// The arrow keys move the highlight and then act on the node they reach, so "to" differs from
// "from"; Return and Enter act on the node already highlighted.
void TreeViewTest::keysActAsAClickOnTheHighlightedNode_data()
{
    QTest::addColumn<QStringList>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("mode");

    const QStringList staff{kRoot, kManagement, "[04]  Staff"};
    QTest::newRow("down to Holidays") << QStringList{kRoot} << int(Qt::Key_Down)
                                      << QStringList{kRoot, "Holidays"} << "holidaysView" << 0;
    QTest::newRow("up to the root") << QStringList{kRoot, "Holidays"} << int(Qt::Key_Up)
                                    << QStringList{kRoot} << "facilityView" << 0;
    // Group 4 follows group 1 directly, because init() adds no group with a number between them.
    QTest::newRow("down to a group") << QStringList{kRoot, kManagement, "[01]  GGM"}
                                     << int(Qt::Key_Down) << staff << "groupsView" << 9;
    QTest::newRow("Return on a lock") << QStringList{kRoot, kDoor} << int(Qt::Key_Return)
                                      << QStringList{kRoot, kDoor} << "zoneView" << 0;
    QTest::newRow("Enter on a group") << staff << int(Qt::Key_Enter) << staff << "groupsView" << 9;
    QTest::newRow("Return on Schedules")
        << QStringList{kRoot, kDoor, "Schedules"} << int(Qt::Key_Return)
        << QStringList{kRoot, kDoor, "Schedules"} << "scheduleZoneView" << 0;
}

// A highlight set by the program (as on focus or after a rebuild) leaves the
// pane; the key then acts on the node it highlights.
void TreeViewTest::keysActAsAClickOnTheHighlightedNode()
{
    QFETCH(QStringList, from);
    QFETCH(int, key);
    QFETCH(QStringList, to);
    QFETCH(QString, view);
    QFETCH(int, mode);
    createFrame();
    m_frame->ShowAuditTrailView();
    tree()->setFocus();
    tree()->setCurrentItem(node(from));
    // Checked before the key is sent, to show that moving the highlight by program did not switch
    // the pane already.
    QCOMPARE(m_frame->rightView()->objectName(), QStringLiteral("auditTrailView"));
    processState().dialogMode = 0;

    // Keys go to the tree, which has the focus, and not to its viewport as the clicks do.
    QTest::keyClick(tree(), Qt::Key(key));

    QCOMPARE(tree()->currentItem(), node(to));
    QCOMPARE(m_frame->rightView()->objectName(), view);
    QCOMPARE(processState().dialogMode, mode);
    QVERIFY(processState().tree.clicked.hit);
    QCOMPARE(processState().tree.clicked.self, to.last());
    QCOMPARE(processState().tree.clicked.parent, to.value(to.size() - 2));
}

// Keys and modifiers travel as plain int, which the test turns back into their Qt types.
void TreeViewTest::menuKeysOpenTheHighlightedNodesMenu_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("menu");
    QTest::addColumn<QString>("view");

    QTest::newRow("Shift+F10 on a lock") << int(Qt::Key_F10) << int(Qt::ShiftModifier)
                                         << QStringList{kRoot, kDoor} << 151 << "zoneView";
    QTest::newRow("Menu key on Holidays")
        << int(Qt::Key_Menu) << int(Qt::NoModifier) << QStringList{kRoot, "Holidays"} << 138
        << "holidaysView";
    QTest::newRow("Menu key on the root")
        << int(Qt::Key_Menu) << int(Qt::NoModifier) << QStringList{kRoot} << 137 << "facilityView";
}

// Opening the menu by key must do what a right click does: switch the pane to the highlighted
// node, record that node as clicked and show its menu.
void TreeViewTest::menuKeysOpenTheHighlightedNodesMenu()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, path);
    QFETCH(int, menu);
    QFETCH(QString, view);
    createFrame();
    m_frame->ShowAuditTrailView();
    tree()->setFocus();
    tree()->setCurrentItem(node(path));

    int shown = 0;
    // Set before the key, because the menu's own event loop, inside keyClick(), is where the timer
    // has to find it.
    closeMenuWhenShown(shown);
    QTest::keyClick(tree(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(shown, menu);
    QCOMPARE(m_frame->rightView()->objectName(), view);
    QCOMPARE(processState().tree.clicked.self, path.last());
    // F10 alone is no menu key.
    shown = 0;
    closeMenuWhenShown(shown);
    QTest::keyClick(tree(), Qt::Key_F10);
    // No menu means no inner event loop, so the waiting timer is run here; otherwise the check
    // below would pass without anything having looked for a menu.
    QCoreApplication::processEvents();
    QCOMPARE(shown, 0);
}

void TreeViewTest::aRightClickMovesTheHighlight()
{
    createFrame();
    // The highlight starts on another node than the one clicked, so that its move can be seen.
    tree()->setCurrentItem(node({kRoot}));
    const int shown = rightClick(positionOf({kRoot, kDoor}));
    QCOMPARE(shown, 151);
    QCOMPARE(tree()->currentItem(), node({kRoot, kDoor}));
    // The current item and the selected item are separate things in Qt, so both are checked.
    QVERIFY(node({kRoot, kDoor})->isSelected());
    QCOMPARE(m_frame->rightView()->objectName(), QStringLiteral("zoneView"));
    // Beside every node the highlight stays where it was.
    rightClick(positionOf({}));
    QCOMPARE(tree()->currentItem(), node({kRoot, kDoor}));
}

// A node without children must not offer a button that would open nothing.
void TreeViewTest::onlyNodesWithChildrenShowAnExpandButton()
{
    createFrame();
    struct Case {
        QStringList path;
        bool button;
    };
    const Case cases[] = {{{kRoot}, true},
                          {{kRoot, "Holidays"}, false},
                          {{kRoot, kManagement}, true},
                          {{kRoot, kManagement, "[04]  Staff"}, false},
                          {{kRoot, kManagement, "[01]  GGM"}, false},
                          {{kRoot, kDoor}, true},
                          {{kRoot, kDoor, "Schedules"}, false}};
    for (const Case &c : cases) {
        QTreeWidgetItem *item = node(c.path);
        QVERIFY2(item, qPrintable(c.path.join(u'/')));
        const QModelIndex index = tree()->indexFromItem(item);
        // The model is asked, and not the item's childCount(), because its answer also takes in
        // the item's child indicator policy, as the drawing of the button does.
        QVERIFY2(tree()->model()->hasChildren(index) == c.button, qPrintable(c.path.join(u'/')));
    }
}

// Each item is written as its command number and its text, "-" being a separator. Command 32783
// reads "New &Group" in menu 137 but "&Add Group" in 139 and 144, so the texts are checked
// together with the numbers.
void TreeViewTest::menusHoldTheirItemsInOrder_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("137") << 137
                         << QStringList{"32820 &Edit Facility", "-", "32783 New &Group",
                                        "32805 New &Lock"};
    QTest::newRow("138") << 138 << QStringList{"32773 &Add Holiday"};
    QTest::newRow("139") << 139 << QStringList{"32789 &Add User",   "-", "32783 &Add Group",
                                               "32813 &Edit Group", "-", "32788 &Delete Group"};
    QTest::newRow("144") << 144 << QStringList{"32818 Add &User", "32783 &Add Group"};
    QTest::newRow("151") << 151
                         << QStringList{"32808 &Add Group to Lock", "-", "32806 &Edit Lock",
                                        "32807 &Delete Lock",       "-", "32821 Lock &Management",
                                        "32822 Lock &Audit Trail"};
    QTest::newRow("157") << 157 << QStringList{"32818 &Add User"};
    QTest::newRow("160") << 160 << QStringList{"32823 Add &Schedule"};
    QTest::newRow("161") << 161 << QStringList{"32811 &Remove From Lock"};
}

// Builds the menus directly, without a frame or a click. Both values of greyed must give the same
// items in the same order.
void TreeViewTest::menusHoldTheirItemsInOrder()
{
    QFETCH(int, menu);
    QFETCH(QStringList, items);
    for (bool greyed : {false, true}) {
        const std::unique_ptr<QMenu> widget = CreateNodeMenu(menu, greyed, nullptr);
        QStringList texts;
        for (QAction *action : widget->actions()) {
            texts.append(
                action->isSeparator()
                    ? QStringLiteral("-")
                    : QStringLiteral("%1 %2").arg(action->data().toInt()).arg(action->text()));
            // Command 32783 is the only one that greyed disables; a menu without it stays fully
            // enabled either way.
            if (!action->isSeparator())
                QCOMPARE(action->isEnabled(), !(greyed && action->data().toInt() == 32783));
        }
        QCOMPARE(texts, items);
    }
}

void TreeViewTest::addGroupIsGreyedWhileGroups1To5Exist()
{
    // With group 4 from init() these fill the numbers up to 5. Both places marked %1 take the
    // number, so 2 becomes the row (2, 'G2').
    for (int group : {2, 3, 5})
        prepare(QStringLiteral("insert into tGroup (id, name) values (%1, 'G%1')").arg(group));
    createFrame();
    // The nodes whose menus (137, 144 and 139) hold command 32783.
    const QList<QStringList> holders{
        {kRoot}, {kRoot, kManagement}, {kRoot, kManagement, "[04]  Staff"}};
    auto addGroupEnabled = [this](const QStringList &path) {
        bool enabled = false;
        rightClick(positionOf(path),
                   [&](QMenu *menu) { enabled = menuAction(menu, 32783)->isEnabled(); });
        return enabled;
    };
    for (const QStringList &path : holders)
        QVERIFY2(!addGroupEnabled(path), qPrintable(path.last()));
    // The tree is not refreshed after this, so the next right click has to find the free number by
    // itself: the item's state may not be one remembered from when the tree was built.
    prepare("delete from tGroup where id = 5");
    for (const QStringList &path : holders)
        QVERIFY2(addGroupEnabled(path), qPrintable(path.last()));
}

// Runs the command twice, first declined and then accepted, so that the first pass shows that
// nothing is deleted without a Yes.
void TreeViewTest::removeFromLockAsksThenDeletesTheRowsAndRebuilds()
{
    createFrame();
    // Clicks the item where the menu draws it, which triggers the command and closes the menu as a
    // user's click would.
    const auto chooseRemove = [](QMenu *menu) {
        QAction *remove = menuAction(menu, 32811);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
    };
    // The question quotes both labels as the tree shows them, with one space after the group's
    // bracket and two after the lock's.
    const QStringList question{
        QStringLiteral("Remove the group \"[04] Staff\" from the lock \"[0003]  Door\"?")};
    QCOMPARE(rightClick(positionOf({kRoot, kDoor, "[04] Staff"}), chooseRemove), 161);
    QCOMPARE(m_prompter->get().texts(), question); // answered No
    // Both rows of the group on this lock, for users 0 and 1111, are still there.
    QCOMPARE(m_db->rowCount("tGroupSchedule where zid = 3 and gid = 4"), 2);
    QVERIFY(node({kRoot, kDoor, "[04] Staff"}));

    // Forgets the first question, so that the comparison after the second pass again expects
    // exactly one.
    m_prompter->get().clear();
    m_prompter->get().queueAnswer(PromptAnswer::Yes);
    QCOMPARE(rightClick(positionOf({kRoot, kDoor, "[04] Staff"}), chooseRemove), 161);
    QCOMPARE(m_prompter->get().texts(), question);
    QCOMPARE(m_db->rowCount("tGroupSchedule where zid = 3 and gid = 4"), 0);
    // The deletion must match lock and group together: another group on the same lock and the same
    // group on lock 7 keep their rows.
    QCOMPARE(m_db->rowCount("tGroupSchedule where zid = 3 and gid = 1"), 1);
    QCOMPARE(m_db->rowCount("tGroupSchedule where zid = 7 and gid = 4"), 1);
    QVERIFY(!node({kRoot, kDoor, "[04] Staff"}));
    QVERIFY(node({kRoot, kDoor, "[01] GGM"}));
    // Only the group's node under the lock goes; the group itself remains in the management
    // branch.
    QVERIFY(node({kRoot, kManagement, "[04]  Staff"}));
    // The removed node was the highlighted one, and after the rebuild no other node may appear
    // selected in its place.
    QVERIFY(!tree()->currentItem() || !tree()->currentItem()->isSelected());
}

// The right click that opens the menu switches the pane and sets dialogMode first, and the command
// then has the last word. On a group the click leaves 9, so the expected 2, 3 and 5 can only come
// from the command.
void TreeViewTest::commandsSwitchViewsAndSetTheMode_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("mode");

    // The one row whose command leads to another view than the click on its node does.
    QTest::newRow("Lock &Audit Trail")
        << QStringList{kRoot, kDoor} << 32822 << "auditTrailView" << 0;
    QTest::newRow("&Add Holiday") << QStringList{kRoot, "Holidays"} << 32773 << "holidaysView" << 1;
    QTest::newRow("&Edit Group") << QStringList{kRoot, kManagement, "[04]  Staff"} << 32813
                                 << "groupsView" << 2;
    QTest::newRow("&Delete Group")
        << QStringList{kRoot, kManagement, "[04]  Staff"} << 32788 << "groupsView" << 3;
    QTest::newRow("&Add User on [00]")
        << QStringList{kRoot, kManagement, "[00]  Unassigned"} << 32818 << "groupsView" << 5;
    QTest::newRow("New &Lock") << QStringList{kRoot} << 32805 << "facilityView" << 1;
    QTest::newRow("&Edit Lock") << QStringList{kRoot, kDoor} << 32806 << "zoneView" << 2;
    QTest::newRow("Add &Schedule")
        << QStringList{kRoot, kDoor, "Schedules"} << 32823 << "scheduleZoneView" << 1;
}

void TreeViewTest::commandsSwitchViewsAndSetTheMode()
{
    QFETCH(QStringList, path);
    QFETCH(int, command);
    QFETCH(QString, view);
    QFETCH(int, mode);
    createFrame();
    processState().dialogMode = 0;
    // A record dialog that the command opens is closed unchanged.
    QTimer closer;
    // A modal dialog would hold up rightClick() until it is closed. The timer goes on firing
    // inside the dialog's event loop and closes it there; when no dialog opens, it does nothing.
    connect(&closer, &QTimer::timeout, this, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    closer.start(10);
    rightClick(positionOf(path), [command](QMenu *menu) {
        // Highlights the item first, as Return triggers the menu's active item.
        menu->setActiveAction(menuAction(menu, command));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    closer.stop();
    QCOMPARE(m_frame->rightView()->objectName(), view);
    QCOMPARE(processState().dialogMode, mode);
}

// Here the dialog itself is looked at, so its name and the mode are noted while it is open; after
// closing, the mode could have changed again.
void TreeViewTest::editFacilityOpensTheFacilityDialog()
{
    createFrame();
    QString shown;
    int modeWhenShown = 0;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            shown = dialog->objectName();
            modeWhenShown = processState().dialogMode;
            dialog->close();
        }
    });
    watcher.start(10);
    rightClick(positionOf({kRoot}), [](QMenu *menu) {
        menu->setActiveAction(menuAction(menu, 32820));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    watcher.stop();
    QCOMPARE(shown, QStringLiteral("facilityDialog"));
    // The same mode as for the other two edit commands, 32813 and 32806.
    QCOMPARE(modeWhenShown, 2);
}

// Uses a view of its own without a main frame. Here the database is connected before the view
// exists, so the first showing has something to build from.
void TreeViewTest::theTreeIsBuiltWhenFirstShown()
{
    QVERIFY(m_db->connect());
    CLeftView view;
    // The view registers itself on construction, which is how RefreshTree() below reaches it
    // without being given it.
    QCOMPARE(processState().tree.view, static_cast<TreeView *>(&view));
    // Constructing the view builds nothing yet; the nodes must come with show().
    QCOMPARE(view.topLevelItemCount(), 0);
    view.resize(230, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.topLevelItemCount(), 1);
    QTreeWidgetItem *root = view.topLevelItem(0);
    QCOMPARE(root->text(0), kRoot);
    QVERIFY(root->isExpanded());
    // Holidays, User & Group Management and the lock, in this order, so the lock is child 2.
    QCOMPARE(root->childCount(), 3);
    QTreeWidgetItem *lock = root->child(2);
    QCOMPARE(lock->text(0), kDoor);
    QVERIFY(lock->isExpanded());
    // Schedules and one node for each of groups 1 and 4, although group 4 has two rows on this
    // lock.
    QCOMPARE(lock->childCount(), 3);
    QVERIFY(!lock->child(0)->icon(0).isNull());
    QVERIFY(!view.grab().isNull());

    prepare("delete from tLock");
    RefreshTree();
    // Without the lock only the two fixed nodes are left. The root is fetched again, since the
    // rebuild may have replaced the item held in root.
    QCOMPARE(view.topLevelItem(0)->childCount(), 2);
    view.hide();
}

// Guards against an image that comes out blank and against two kinds of node sharing one picture.
void TreeViewTest::theSevenImagesAreDrawn()
{
    const TreeImages images;
    QList<QImage> drawn;
    for (TreeImage image :
         {TreeImage::Facility, TreeImage::Holidays, TreeImage::GroupManagement, TreeImage::Group,
          TreeImage::Schedules, TreeImage::Lock, TreeImage::LockGroup}) {
        const QImage picture = images.icon(image).pixmap(16, 16).toImage();
        QCOMPARE(picture.size(), QSize(16, 16));
        int opaque = 0;
        // Counts the pixels that are more than about half opaque; over 30 of the 256 are needed
        // for the picture to pass as drawn.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                opaque += qAlpha(picture.pixel(x, y)) > 128;
        QVERIFY(opaque > 30);
        // Compares with the pictures before it, so by the last one each pair has been compared.
        QVERIFY(!drawn.contains(picture));
        drawn.append(picture);
    }
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TreeViewTest)
#include "TreeViewTest.moc"
