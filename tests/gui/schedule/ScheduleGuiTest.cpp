// The schedule dialog and the two schedule views with real widgets on the
// offscreen platform, over a fresh SQLite database per case, in a pane that
// replaces its view as the main frame does.

#include "RunModal.h"

#include "core/app/ProcessState.h"
#include "core/schedule/ScheduleModes.h"
#include "core/tree/NodeMenus.h"
#include "core/tree/TreeCommandSink.h"
#include "core/tree/TreeCommands.h"
#include "gui/app/CMainFrame.h"
#include "gui/schedule/CScheduleGroup.h"
#include "gui/schedule/CScheduleZone.h"
#include "gui/schedule/ScheduleDialog.h"
#include "gui/tree/FrameTreeSink.h"
#include "gui/ui/ReportList.h"
#include "support/OdbcSandbox.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"
#include "support/WidgetTestStart.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>

namespace
{

// Number 0001 matches zid 1 in the rows that init() inserts.
const QString kDoor = QStringLiteral("[0001]  Door");

// The right pane: each switch deletes the view once control is back in an
// event loop and puts a fresh view of the switch in its place.
class SchedulePane : public TreeCommandSink
{
  public:
    // The layout needs a finished window, and window is declared before m_layout, so it is built
    // first.
    SchedulePane() : m_layout(new QVBoxLayout(&window))
    {
        window.resize(800, 600);
        window.show();
    }
    void showView(PaneView view) override
    {
        // Every switch is noted, so a test can count how often a view was asked for.
        views.append(view);
        // A view may ask for the switch from its own command, while its code is still running, so
        // it can't be deleted on the spot.
        if (current)
            current->deleteLater();
        if (view == PaneView::ScheduleZone)
            current = new CScheduleZone(*this, &window);
        else
            current = new CScheduleGroup(*this, &window);
        m_layout->addWidget(current);
        current->show();
    }
    void openDialog(TreeDialog) override {}

    QWidget window;
    // Turns null by itself if the view is deleted, for instance along with the window.
    QPointer<ScheduleListView> current;
    QList<PaneView> views;

  private:
    QVBoxLayout *m_layout;
};

// No mouse is involved: this sets the tree node that counts as clicked. Both arguments are
// strings, so mind the order: first the node, then its parent.
void click(const QString &self, const QString &parent)
{
    processState().tree.clicked = NodeLabels{true, self, parent, QString()};
}

// Answers the next modal dialog from inside its event loop.
void whenDialogOpens(const std::function<void(QDialog &)> &answer)
{
    // The zero timer fires once an event loop runs, so this must be called before the step that
    // opens the dialog. The answer is captured by copy because this function has returned by then.
    QTimer::singleShot(0, [answer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        answer(*dialog);
        // If the answer left the dialog open, it is closed with a result of its own, so the
        // blocking call returns and the test can't hang.
        if (dialog->isVisible())
            dialog->done(kLeftOpen);
    });
}

// Searches the whole tree below parent; the type must fit as well as the object name.
template <class Widget> Widget *child(QWidget &parent, const char *name)
{
    return parent.findChild<Widget *>(QString::fromLatin1(name));
}

// "title|types|type|day|start|end|enabled flags of type, day, start, end".
QString describe(QDialog &dialog)
{
    auto *type = child<QComboBox>(dialog, "typeList");
    auto *day = child<QComboBox>(dialog, "dayCodeList");
    auto *start = child<QTimeEdit>(dialog, "startTime");
    auto *end = child<QTimeEdit>(dialog, "endTime");
    QStringList types;
    for (int i = 0; i < type->count(); ++i)
        types.append(type->itemText(i));
    QString enabled;
    // The list type is spelled out because the four pointers have different classes. "0111" means
    // that the type is fixed and the day and both times can be changed.
    for (QWidget *control : std::initializer_list<QWidget *>{type, day, start, end})
        enabled += control->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return QStringList{dialog.windowTitle(),
                       types.join(','),
                       type->currentText(),
                       day->currentText(),
                       start->text(),
                       end->text(),
                       enabled}
        .join('|');
}

QStringList menuTexts(const QMenu *menu)
{
    QStringList texts;
    if (!menu)
        return {QStringLiteral("<none>")};
    for (const QAction *action : menu->actions())
        texts.append(action->text() + (action->isEnabled() ? "" : " (off)"));
    return texts;
}

} // namespace

class ScheduleGuiTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dialogOpensEachModeAsItsCallerAsks_data();
    void dialogOpensEachModeAsItsCallerAsks();
    void dialogSavesTheWindowAndKeepsAWrongOneOpen();
    void dialogKeepsAChangeOntoATakenDayOpen();
    void treeAddScheduleOpensTheDialog();
    void zoneViewListsAndHandsTheRowToTheDialog();
    void groupViewMenuFollowsTheGroupAndTheRow();
    void groupViewAddsAUserScheduleAndShowsTheViewAnew();

  private:
    void exec(const QString &statement) { QVERIFY(m_db->raw().exec(statement)); }
    QStringList scheduleRows()
    {
        // Rows without a day sort as -1, ahead of day 0. A failed query yields a "<failed>" row,
        // which matches none of the expected ones.
        return m_db->raw()
            .rows(QStringLiteral("select zid, gid, uid, type, daycode, stime from tGroupSchedule "
                                 "order by gid, uid, coalesce(daycode, -1)"))
            .value_or(QStringList{QStringLiteral("<failed>")});
    }
    // Looked up anew on each call, because a switch replaces the view and its list.
    ReportList *list() { return child<ReportList>(*m_pane->current, "scheduleList"); }
    // The middle of the row's first cell, used as the place where the context menu is asked for.
    QPoint rowPoint(int row) { return list()->visualRect(list()->model()->index(row, 0)).center(); }

    QTemporaryDir m_settings;
    std::unique_ptr<TestDatabase> m_db;
    std::optional<ScopedPrompter> m_prompter;
    std::unique_ptr<SchedulePane> m_pane;
};

void ScheduleGuiTest::initTestCase()
{
    OdbcSandbox::instance(); // before the first ODBC call of the process
    QVERIFY(m_settings.isValid());
    // Keeps the run from reading or changing the person's own settings. It has to happen before
    // any QSettings object is made.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
}

// Zone 1 with groups 4 and 5 placed: users 1111 and 1112 in group 4, 1121
// in group 5, whose row is a copy of the group's Monday schedule.
void ScheduleGuiTest::init()
{
    QVERIFY2(startWidgetTest(m_prompter, m_db), qPrintable(m_db->error()));
    exec("insert into tGroup (id, name) values (2, 'GM'), (4, 'Staff'), (5, 'Guests')");
    exec("insert into tUser (id, g_id, fname, lname, validtype) values "
         "(1111, 4, 'Ann', 'Lee', '1'), (1112, 4, 'Bo', 'Kim', '1'), (1121, 5, 'Cy', 'Ng', '1'), "
         "(1131, 2, 'Di', 'Oh', '1')");
    // The user id is 0 on a group's own rows, and a null day marks the row that places the group
    // in the zone. The time string is start and end run together: '08001700' is 08:00 to 17:00.
    exec("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) values "
         "(1, 4, 0, 4, null, null), (1, 4, 1111, 4, 0, null), (1, 4, 1112, 4, 0, null), "
         "(1, 5, 0, 5, null, null), (1, 5, 0, 5, 1, '08001700'), (1, 5, 1121, 5, 1, '08001700'), "
         "(1, 2, 0, 1, null, null), (1, 2, 1131, 1, 0, null)");
    m_pane = std::make_unique<SchedulePane>();
}

void ScheduleGuiTest::cleanup()
{
    // The pane goes first, so its views are gone before the database they show.
    m_pane.reset();
    m_db.reset();
    m_prompter.reset();
}

void ScheduleGuiTest::dialogOpensEachModeAsItsCallerAsks_data()
{
    // type, dayCode and window fill the target handed to the dialog; shown is the expected
    // describe() text. Type 5 reads "Group5" and 10 reads "User"; day 1 is Monday, 8 Weekday, 12
    // Holidays.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("dayCode");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("shown");
    namespace m = ScheduleMode;
    QTest::newRow("Add") << m::AddSchedule << 0 << 0 << "00000000"
                         << "Add Schedule|Group4,Group5|Group4|All Days|00:00|00:00|1111";
    QTest::newRow("Modify") << m::ModifySchedule << 5 << 1 << "08001700"
                            << "Modify Schedule|Group4,Group5|Group5|Monday|08:00|17:00|0111";
    // Deleting shows the schedule but lets nothing be changed, hence "0000".
    QTest::newRow("Delete") << m::DeleteSchedule << 5 << 12 << "08001730"
                            << "Delete Schedule|Group4,Group5|Group5|Holidays|08:00|17:30|0000";
    // The target carries day 3 and 08:00 to 17:00, yet the dialog must open on All Days and 00:00:
    // adding does not take over the values of the row.
    QTest::newRow("Add User") << m::AddUserSchedule << 10 << 3 << "08001700"
                              << "Add User Schedule for User [1111]Ann Lee|User|User|All Days|"
                                 "00:00|00:00|0111";
    // Changing, unlike adding, starts from the target's own times.
    QTest::newRow("Modify User") << m::ModifyUserSchedule << 10 << 0 << "09301000"
                                 << "Modify Schedule for User [1111]Ann Lee|User|User|All Days|"
                                    "09:30|10:00|0111";
    QTest::newRow("Remove User") << m::RemoveUserSchedule << 10 << 8 << "09301000"
                                 << "Remove Schedule for User [1111]Ann Lee|User|User|Weekday|"
                                    "09:30|10:00|0000";
}

void ScheduleGuiTest::dialogOpensEachModeAsItsCallerAsks()
{
    QFETCH(int, mode);
    QFETCH(int, type);
    QFETCH(int, dayCode);
    QFETCH(QString, window);
    QFETCH(QString, shown);
    click(QStringLiteral("Schedules"), kDoor);
    // The dialog takes its mode from the process state and not from an argument, so this must be
    // set before the dialog is made.
    processState().dialogMode = mode;
    ScheduleTarget target;
    target.group = 4;
    target.user = 1111;
    target.userName = QStringLiteral("Ann Lee");
    target.type = type;
    target.dayCode = dayCode;
    target.window = window;
    ScheduleDialog dialog(*m_pane, target, &m_pane->window);
    QCOMPARE(describe(dialog), shown);
    // Checked apart from the texts: the times stay in 24-hour form whatever the locale.
    QCOMPARE(child<QTimeEdit>(dialog, "startTime")->displayFormat(), QStringLiteral("HH:mm"));
}

void ScheduleGuiTest::dialogSavesTheWindowAndKeepsAWrongOneOpen()
{
    // Clears group 5's Monday schedule and its copy. Rows with a null day stay, as null > 0 is not
    // true in SQL, so the groups remain placed.
    exec("delete from tGroupSchedule where daycode > 0");
    click(QStringLiteral("Schedules"), kDoor);
    processState().dialogMode = ScheduleMode::AddSchedule;
    // Fills in all four fields and presses OK, so saving is tried inside the dialog's event loop.
    const auto fill = [](QDialog &dialog, const char *type, QTime start, QTime end) {
        child<QComboBox>(dialog, "typeList")->setCurrentText(QString::fromLatin1(type));
        child<QComboBox>(dialog, "dayCodeList")->setCurrentText(QStringLiteral("Weekday"));
        child<QTimeEdit>(dialog, "startTime")->setTime(start);
        child<QTimeEdit>(dialog, "endTime")->setTime(end);
        child<QPushButton>(dialog, "okButton")->click();
    };
    ScheduleDialog wrong(*m_pane, {}, &m_pane->window);
    // The start is one minute after the end. OK must be refused with a message, and kLeftOpen
    // shows that the dialog did not close by itself.
    QCOMPARE(runModal(wrong, [&] { fill(wrong, "Basic", QTime(12, 1), QTime(12, 0)); }), kLeftOpen);
    QCOMPARE(m_prompter->get().texts(), QStringList{"Term addressing is not correct."});

    ScheduleDialog right(*m_pane, {}, &m_pane->window);
    QCOMPARE(runModal(right, [&] { fill(right, "Group4", QTime(8, 0), QTime(17, 30)); }),
             int(QDialog::Accepted));
    // Reads as zone 1, group 4, no user, type 4, day 8 for Weekday, 08:00 to 17:30.
    QVERIFY(scheduleRows().contains("1|4|0|4|8|08001730"));
    // A single switch: only the saved dialog asked for a fresh view, not the refused one.
    QCOMPARE(m_pane->views, QList<PaneView>{PaneView::ScheduleZone});
}

void ScheduleGuiTest::dialogKeepsAChangeOntoATakenDayOpen()
{
    // Gives group 5 a Weekday schedule beside its Monday one, so moving it to Monday hits a day
    // already taken.
    exec("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) values "
         "(1, 5, 0, 5, 8, '09001000')");
    const QStringList before = scheduleRows();
    click(QStringLiteral("Schedules"), kDoor);
    processState().dialogMode = ScheduleMode::ModifySchedule;
    // Holds the values as they are stored now; the dialog opens on them, and the new day is picked
    // in its list.
    ScheduleTarget target;
    target.type = 5;
    target.dayCode = 8;
    target.window = QStringLiteral("09001000");
    ScheduleDialog dialog(*m_pane, target, &m_pane->window);
    QCOMPARE(runModal(dialog,
                      [&] {
                          child<QComboBox>(dialog, "dayCodeList")
                              ->setCurrentText(QStringLiteral("Monday"));
                          child<QPushButton>(dialog, "okButton")->click();
                      }),
             kLeftOpen);
    QCOMPARE(m_prompter->get().texts(), QStringList{"Already registerd group schedule."});
    // The refused change must leave every row as it was, and the view is not asked to show itself
    // again.
    QCOMPARE(scheduleRows(), before);
    QVERIFY(m_pane->views.isEmpty());
}

void ScheduleGuiTest::treeAddScheduleOpensTheDialog()
{
    click(QStringLiteral("Schedules"), kDoor);
    // Uses the real frame and its sink here instead of the test's pane, so the way from the tree
    // command to the dialog is covered.
    CMainFrame frame;
    FrameTreeSink sink(frame);
    QString opened;
    // Set up before the command runs, because the command does not return until the dialog is
    // closed.
    whenDialogOpens([&opened](QDialog &dialog) {
        opened = dialog.objectName() + QLatin1Char('|') + describe(dialog);
        dialog.reject();
    });
    QVERIFY(RunTreeCommand(TreeCommand::AddSchedule, sink));
    QCOMPARE(opened, QStringLiteral("scheduleDialog|Add Schedule|Group4,Group5|Group4|All Days|"
                                    "00:00|00:00|1111"));
    // This case never sets the mode itself, so the value comes from the command.
    QCOMPARE(processState().dialogMode, ScheduleMode::AddSchedule);
}

void ScheduleGuiTest::zoneViewListsAndHandsTheRowToTheDialog()
{
    click(QStringLiteral("Schedules"), kDoor);
    m_pane->showView(PaneView::ScheduleZone);
    QCOMPARE(m_pane->current->objectName(), QStringLiteral("scheduleZoneView"));
    QCOMPARE(list()->columnCount(), 5);
    QCOMPARE(list()->itemCount(), 1); // the Group5 schedule, its copy listed with it
    QCOMPARE(list()->text(0, 0) + "|" + list()->text(0, 2) + "|" + list()->text(0, 3),
             QStringLiteral("Group5|Monday|08:00"));
    // isVisibleTo() asks whether the button itself is hidden within the view, whether or not the
    // window is on screen.
    QVERIFY(!child<QPushButton>(*m_pane->current, "allSelectButton")->isVisibleTo(m_pane->current));

    // The point lies below the only row, where there is nothing to edit or remove.
    QCOMPARE(menuTexts(m_pane->current->contextMenuAt(QPoint(5, 300)).get()),
             QStringList{"Add &Schedule"});
    QCOMPARE(menuTexts(m_pane->current->contextMenuAt(rowPoint(0)).get()),
             QStringList({"&Edit Schedule", "Add &Schedule", "&Remove Schedule"}));
    QString shown;
    whenDialogOpens([&shown](QDialog &dialog) {
        shown = describe(dialog);
        child<QPushButton>(dialog, "okButton")->click();
    });
    // The last menu was asked for on row 0, and the dialog must open with that row's values.
    m_pane->current->runCommand(ScheduleListView::RemoveSchedule);
    QCOMPARE(shown, QStringLiteral("Delete Schedule|Group4,Group5|Group5|Monday|08:00|17:00|0000"));
    // Two equal entries: the test's own showView() and the one that follows the removal.
    QCOMPARE(m_pane->views, QList<PaneView>(2, PaneView::ScheduleZone));
    QVERIFY(!scheduleRows().contains("1|5|0|5|1|08001700"));
}

void ScheduleGuiTest::groupViewMenuFollowsTheGroupAndTheRow()
{
    // Group 2 has a user row in the list, yet its menu stays away even on that row.
    click(QStringLiteral("[02] GM"), kDoor);
    m_pane->showView(PaneView::ScheduleGroups);
    QCOMPARE(list()->itemCount(), 1);
    QCOMPARE(menuTexts(m_pane->current->contextMenuAt(rowPoint(0)).get()), QStringList{"<none>"});

    click(QStringLiteral("[05] Guests"), kDoor);
    m_pane->showView(PaneView::ScheduleGroups);
    QCOMPARE(child<QLabel>(*m_pane->current, "headingLabel")->text(),
             QStringLiteral("[05] Guests"));
    QCOMPARE(list()->columnCount(), 6);
    QStringList row;
    for (int column = 0; column < 6; ++column)
        row.append(list()->text(0, column));
    QCOMPARE(row.join('|'), QStringLiteral("1121|Cy Ng|Group5|Monday|08:00|17:00"));
    // This user's row is a copy of the group's schedule, of type Group5 and not User, so removing
    // it is offered but switched off.
    QCOMPARE(menuTexts(m_pane->current->contextMenuAt(rowPoint(0)).get()),
             QStringList({"&Edit Schedule", "Add &Schedule", "&Remove Schedule (off)"}));
    // Unlike the zone view, this one has no menu on the empty area, since its commands need a
    // user's row.
    QCOMPARE(menuTexts(m_pane->current->contextMenuAt(QPoint(5, 300)).get()),
             QStringList{"<none>"});

    exec("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) values "
         "(1, 1, 0, 1, 8, '08001700')"); // the zone now runs on Basic schedules
    // A fresh view is made after the insert, so it is built on the changed zone.
    m_pane->showView(PaneView::ScheduleGroups);
    QCOMPARE(menuTexts(m_pane->current->contextMenuAt(rowPoint(0)).get()), QStringList{"<none>"});
}

void ScheduleGuiTest::groupViewAddsAUserScheduleAndShowsTheViewAnew()
{
    click(QStringLiteral("[04] Staff"), kDoor);
    m_pane->showView(PaneView::ScheduleGroups);
    QCOMPARE(list()->itemCount(), 2);
    // Row 1 is user 1112, whose stored row has day 0 and no times, so adding is the only choice.
    QCOMPARE(menuTexts(m_pane->current->contextMenuAt(rowPoint(1)).get()),
             QStringList{"Add &Schedule"});
    QString title;
    // The type is left alone, as "User" is the only one offered in this mode.
    whenDialogOpens([&title](QDialog &dialog) {
        title = dialog.windowTitle();
        child<QComboBox>(dialog, "dayCodeList")->setCurrentText(QStringLiteral("Weekday"));
        child<QTimeEdit>(dialog, "startTime")->setTime(QTime(7, 0));
        child<QTimeEdit>(dialog, "endTime")->setTime(QTime(19, 15));
        child<QPushButton>(dialog, "okButton")->click();
    });
    m_pane->current->runCommand(ScheduleListView::AddSchedule);
    QCOMPARE(title, QStringLiteral("Add User Schedule for User [1112]Bo Kim"));
    // Type 10 marks a user's own schedule; day 8 is Weekday, from 07:00 to 19:15.
    QVERIFY(scheduleRows().contains("1|4|1112|10|8|07001915"));
    QCOMPARE(m_pane->views, QList<PaneView>(2, PaneView::ScheduleGroups));
    // No event loop is running at this point, so the deletion of the replaced view is carried out
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The fresh view lists the new schedule in the same row, now with the type User.
    QCOMPARE(list()->text(1, 2) + "|" + list()->text(1, 3), QStringLiteral("User|Weekday"));
}

QTEST_MAIN(ScheduleGuiTest)
#include "ScheduleGuiTest.moc"
