// The lists of the users, group, audit trail, schedule and lock management
// views in the real main frame, at the size it opens at and maximised on a
// 1920 x 1080 screen: every column is at least as wide as its title and its
// cells need, and every column lies inside its list. Over a fresh SQLite
// database with long names and a lock emulator holding users and a trail.

#include "../../core/lock/RealTransport.h"
#include "core/app/ProcessState.h"
#include "core/tree/TreeView.h"
#include "gui/app/CMainFrame.h"
#include "gui/lock/LockManagementDialog.h"
#include "gui/ui/ReportList.h"
#include "support/EmulatorLock.h"
#include "support/OdbcSandbox.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSettings>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace
{

// These texts stand for tree items and repeat the names and ids of the rows init() inserts, such
// as group 4 and lock 3; change them together.
const QString kRoot = QStringLiteral("Keyrune Tower");
const QString kManagement = QStringLiteral("User & Group Management");
const QString kGroup = QStringLiteral("[04]  Night Shift Security");
const QString kLock = QStringLiteral("[0003]  Main Entrance Door");
const QSize kOpening(1024, 767);
// The maximised window must reach exactly this size, so the tests need a screen that gives a
// window all of 1920 x 1080.
const QSize kScreen(1920, 1080);

enum class Pane { Users, Groups, Audit, ScheduleGroups, ScheduleZone, LockManagement };

// How wide a cell's text and tick box are drawn whole.
int neededWidth(const ReportList &list, const QModelIndex &index)
{
    // The list's own delegate is asked, so the width includes whatever it adds around the text.
    // initFrom() does not set the option's font, which is why it is copied by hand.
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.font = list.font();
    option.fontMetrics = list.fontMetrics();
    return list.itemDelegate()->sizeHint(option, index).width();
}

// Names the place of a failed check; row -1 stands for the column's title.
QString describe(const ReportList &list, int column, int row)
{
    return QStringLiteral("%1 column %2 row %3: %4 wide")
        .arg(list.objectName())
        .arg(column)
        .arg(row)
        .arg(list.columnWidth(column));
}

} // namespace

// Lets a Pane travel in a test data column. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Pane)

class DeskSizesTest : public QObject
{
    Q_OBJECT
  private slots:
    // Qt Test runs initTestCase() once, but init() and cleanup() around every data row, so each
    // pane starts with a new database, lock and frame.
    void initTestCase();
    void init();
    void cleanup();

    void noColumnTextIsCut_data();
    void noColumnTextIsCut();
    void aViewOpenedInTheMaximisedWindowFitsIt_data();
    void aViewOpenedInTheMaximisedWindowFitsIt();

  private:
    void exec(const QString &statement);
    void startLock();
    void createFrame();
    // Shows the pane's view (or opens the lock management) and fills it.
    QWidget *show(Pane pane);
    static void verifyWhole(const QWidget &window);

    // Lives as long as the test object, because the settings path set in initTestCase() points
    // into it for the whole run.
    QTemporaryDir m_settings;
    std::optional<ScopedPrompter> m_prompter;
    std::unique_ptr<TestDatabase> m_db;
    std::optional<RealTransport> m_transport;
    std::optional<EmulatorLock> m_lock;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<LockManagementDialog> m_dialog;
};

void DeskSizesTest::initTestCase()
{
    OdbcSandbox::instance();
    QVERIFY(m_settings.isValid());
    // Sends the user's settings to the temporary folder, so the run does not depend on those of
    // whoever starts it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
}

void DeskSizesTest::init()
{
    // The clicked tree item is kept in process-wide state, which would otherwise carry over from
    // the row before.
    resetProcessState();
    m_prompter.emplace();
    m_db = std::make_unique<TestDatabase>();
    QVERIFY2(m_db->ready(), qPrintable(m_db->error()));
    exec(QStringLiteral("insert into tFacility (id, name, pwd) values (1, 'Keyrune Tower', 'x')"));
    exec(QStringLiteral("insert into tGroup (id, name) values (4, 'Night Shift Security')"));
    exec(QStringLiteral("insert into tLock (zid, id, name) values (3, 3, 'Main Entrance Door')"));
    // 1111 and 1112 are also on the lock, while 1113 is in the database only, which leaves show()
    // a user to upload. The hyphenated names and the 14-digit card number make wide cells.
    exec(QStringLiteral(
        "insert into tUser (id, g_id, fname, lname, validtype, seculevel, cardnum) values "
        "(1111, 1, 'Maximilian', 'Featherstonehaugh', '1', '3', ''), "
        "(1112, 4, 'Alexandra-Victoria', 'Montgomery-Smythe', '2', '3', '12345678901234'), "
        "(1113, 4, 'Bo', 'Li', '1', '3', '')"));
    // All rows belong to lock 3, the one kLock names, and between them cover both groups and all
    // three users. verifyWhole() fails a list without rows, so the schedule views need some.
    exec(
        QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) values "
                       "(3, 4, 0, 4, 0, ''), (3, 4, 1112, 4, 0, ''), (3, 4, 1113, 4, 0, ''), "
                       "(3, 1, 0, 1, 0, ''), (3, 1, 1111, 1, 0, ''), (3, 4, 0, 4, 11, '08301745'), "
                       "(3, 4, 1112, 10, 10, '00002359'), (3, 1, 0, 1, 13, '00002359')"));
    m_transport.emplace();
    QVERIFY(m_transport->loaded());
    m_lock.emplace();
    startLock();
}

void DeskSizesTest::cleanup()
{
    // Takes things down in the reverse of the order they were made. The dialog must go before the
    // frame it was given: were the frame to delete it as a child, m_dialog would delete it a
    // second time.
    m_dialog.reset();
    m_frame.reset();
    m_lock.reset();
    m_transport.reset();
    m_db.reset();
    m_prompter.reset();
}

void DeskSizesTest::exec(const QString &statement)
{
    // A failed check returns from exec() only: the test is marked as failed, but init() goes on
    // with its next statement.
    QVERIFY2(m_db->raw().exec(statement), qPrintable(m_db->raw().error()));
}

// The lock holds two users the database knows and one it does not, and a
// trail of their passages.
void DeskSizesTest::startLock()
{
    QJsonArray users;
    for (int id : {1111, 1112, 2222})
        users.append(QJsonObject{{"id", id}, {"flags", "0x41"}, {"group", 4}});
    QJsonArray audit;
    // One passage for each user on the lock, including 2222, for whom the database has no name.
    for (const auto &[time, user] :
         {std::pair{"2024-05-01 08:00:00", 1112}, std::pair{"2024-05-01 08:01:00", 1111},
          std::pair{"2024-05-01 08:02:00", 2222}})
        audit.append(QJsonObject{{"time", time},
                                 {"user", user},
                                 {"mode", "0x30"},
                                 {"type", "0x07"},
                                 {"result", "0x00"}});
    QFile file(QString::fromStdString(m_lock->statePath()));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(QJsonDocument(QJsonObject{{"users", users}, {"audit", audit}}).toJson()) >
            0);
    // Closing writes out what is still buffered, so the state is complete on disk before the lock
    // starts.
    file.close();
    QVERIFY(m_lock->start());
}

// The frame is created before the database is connected, so that the logon
// sequence finds nothing to ask.
void DeskSizesTest::createFrame()
{
    m_frame = std::make_unique<CMainFrame>();
    QCOMPARE(m_frame->OnCreate(), 0);
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    QCOMPARE(m_frame->size(), kOpening);
    QVERIFY(m_db->connect());
    // Has to follow connect(), since the frame was created with no database to read a tree from.
    RefreshTree();
}

QWidget *DeskSizesTest::show(Pane pane)
{
    // A reference, because a copy would leave the process state untouched. The texts run from the
    // clicked item upwards: for a group, the group, then the management item, then the root. A
    // level that does not exist is an empty string.
    auto &clicked = processState().tree.clicked;
    switch (pane) {
    case Pane::Users:
        clicked = {true, kManagement, kRoot, QString()};
        m_frame->ShowUsersView();
        break;
    case Pane::Groups:
        clicked = {true, kGroup, kManagement, kRoot};
        m_frame->ShowGroupsView();
        break;
    case Pane::Audit:
        clicked = {true, kLock, kRoot, QString()};
        m_frame->ShowAuditTrailView();
        // The search is pressed here because verifyWhole() does not accept an empty list.
        QTest::mouseClick(m_frame->rightView()->findChild<QPushButton *>("searchButton"),
                          Qt::LeftButton);
        break;
    case Pane::ScheduleGroups:
        clicked = {true, QStringLiteral("[04] Night Shift Security"), kLock, kRoot};
        m_frame->ShowScheduleGroupsView();
        break;
    case Pane::ScheduleZone:
        clicked = {true, QStringLiteral("Schedules"), kLock, kRoot};
        m_frame->ShowScheduleZoneView();
        break;
    case Pane::LockManagement: {
        clicked = {true, kLock, kRoot, QString()};
        // m_dialog keeps ownership; the caller gets a plain pointer that is valid until cleanup().
        m_dialog = std::make_unique<LockManagementDialog>(m_frame.get());
        m_dialog->show();
        // Fetching the users comes first, as the steps below tick a row in the lock's list.
        QTest::mouseClick(m_dialog->findChild<QPushButton *>("getUserButton"), Qt::LeftButton);
        // A download of a user the database holds gives the longest status.
        ReportList *lock = m_dialog->lockList();
        // Clears every tick first, so that the download covers row 1 and nothing else.
        lock->setAllChecked(false);
        lock->setChecked(1, true);
        QTest::mouseClick(m_dialog->findChild<QPushButton *>("downloadButton"), Qt::LeftButton);
        m_dialog->serverList()->setChecked(2, true); // 1113, who is not on the lock
        QTest::mouseClick(m_dialog->findChild<QPushButton *>("uploadButton"), Qt::LeftButton);
        return m_dialog.get();
    }
    }
    // The other five panes are views inside the main frame, so the frame is the window to measure;
    // the lock management is a window of its own and has returned above.
    return m_frame.get();
}

void DeskSizesTest::verifyWhole(const QWidget &window)
{
    // The search goes through all levels of children, so both lists of the lock management are
    // checked. An empty result fails, as the loop would otherwise pass without checking anything.
    const QList<ReportList *> lists = window.findChildren<ReportList *>();
    QVERIFY(!lists.isEmpty());
    for (const ReportList *list : lists) {
        QVERIFY2(list->itemCount() > 0, qPrintable(list->objectName()));
        for (int column = 0; column < list->columnCount(); ++column) {
            QVERIFY2(list->columnWidth(column) >= list->header()->sectionSizeHint(column),
                     qPrintable(describe(*list, column, -1)));
            for (int row = 0; row < list->itemCount(); ++row) {
                const QModelIndex index = list->model()->index(row, column);
                QVERIFY2(list->columnWidth(column) >= neededWidth(*list, index),
                         qPrintable(describe(*list, column, row) + u' ' + list->text(row, column)));
            }
        }
        // length() is the sum of the column widths: four columns of 100 make 400 and fail in a
        // viewport 399 wide, even if each is wide enough for its text.
        QVERIFY2(list->header()->length() <= list->viewport()->width(),
                 qPrintable(QStringLiteral("%1: columns %2 wide in %3")
                                .arg(list->objectName())
                                .arg(list->header()->length())
                                .arg(list->viewport()->width())));
        // Moves the list's rectangle into the window's coordinates, which catches a list that
        // holds its columns but itself runs over the window's edge.
        const QRect onWindow(list->mapTo(&window, QPoint()), list->size());
        QVERIFY2(window.rect().contains(onWindow), qPrintable(list->objectName()));
    }
}

void DeskSizesTest::noColumnTextIsCut_data()
{
    QTest::addColumn<Pane>("pane");
    QTest::addColumn<bool>("maximised");
    const std::pair<const char *, Pane> panes[] = {{"users", Pane::Users},
                                                   {"group", Pane::Groups},
                                                   {"audit trail", Pane::Audit},
                                                   {"schedule groups", Pane::ScheduleGroups},
                                                   {"schedule zone", Pane::ScheduleZone},
                                                   {"lock management", Pane::LockManagement}};
    // Six panes at two sizes give twelve rows.
    for (const auto &[name, pane] : panes) {
        QTest::addRow("%s at 1024 x 767", name) << pane << false;
        QTest::addRow("%s at 1920 x 1080", name) << pane << true;
    }
}

void DeskSizesTest::noColumnTextIsCut()
{
    QFETCH(Pane, pane);
    QFETCH(bool, maximised);
    createFrame();
    // The view is filled at the opening size and only then maximised, so this test covers lists
    // that grow; the other test maximises first.
    QWidget *window = show(pane);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The lists fit their columns once control is back in the event loop.
    QTest::qWait(0);
    // A second pass, for events posted while the first was being handled.
    QCoreApplication::processEvents();
    const QList<ReportList *> lists = window->findChildren<ReportList *>();
    // Holds the sizes in the order of lists, so that index i means the same list in both when they
    // are compared below.
    QList<QSize> opening;
    for (const ReportList *list : lists)
        opening.append(list->size());
    if (maximised) {
        // Measured, not taken from kOpening, because the lock management dialog has a size of its
        // own.
        const QSize before = window->size();
        window->showMaximized();
        // Maximising may take effect only after some turns of the event loop, so the size is
        // polled.
        QTRY_COMPARE(window->size(), kScreen);
        QCoreApplication::processEvents();
        // The lists take the room the window gained; two lists side by side
        // share its width.
        const QSize gained = kScreen - before;
        // From 1024 x 767 the window gains 896 x 313, so each list must become at least 896 / 6 =
        // 149 wider and 313 / 2 = 156 taller, in whole pixels.
        for (qsizetype i = 0; i < lists.size(); ++i)
            QVERIFY2(lists[i]->width() - opening[i].width() >= gained.width() / 6 &&
                         lists[i]->height() - opening[i].height() >= gained.height() / 2,
                     qPrintable(QStringLiteral("%1 from %2 x %3 to %4 x %5")
                                    .arg(lists[i]->objectName())
                                    .arg(opening[i].width())
                                    .arg(opening[i].height())
                                    .arg(lists[i]->width())
                                    .arg(lists[i]->height())));
    }
    verifyWhole(*window);
}

void DeskSizesTest::aViewOpenedInTheMaximisedWindowFitsIt_data()
{
    QTest::addColumn<Pane>("pane");
    QTest::addRow("audit trail") << Pane::Audit;
    QTest::addRow("schedule groups") << Pane::ScheduleGroups;
    QTest::addRow("schedule zone") << Pane::ScheduleZone;
}

// A view made for a window that is already large is laid out for it at
// once, not by the width its form had before it grew: its first picture
// already fits.
void DeskSizesTest::aViewOpenedInTheMaximisedWindowFitsIt()
{
    QFETCH(Pane, pane);
    createFrame();
    m_frame->showMaximized();
    // The view must not be made before the frame has its full size, or it would be laid out for
    // the smaller one.
    QTRY_COMPARE(m_frame->size(), kScreen);
    QWidget *window = show(pane);
    // Only one pass and no wait, unlike the test above, so that a layout corrected later does not
    // hide a wrong first one.
    QCoreApplication::processEvents();
    verifyWhole(*window);
}

// The class with Q_OBJECT is defined in this source file, so its moc code has to be included after
// it, as the last line does.
QTEST_MAIN(DeskSizesTest)
#include "DeskSizesTest.moc"
