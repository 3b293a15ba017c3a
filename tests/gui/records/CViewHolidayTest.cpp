// The holidays view with real widgets on the offscreen platform, over a
// fresh SQLite database per case, in a pane that replaces its view as the
// main frame does.

#include "RunModal.h"

#include "core/app/ProcessState.h"
#include "core/tree/DialogMode.h"
#include "core/tree/NodeMenus.h"
#include "core/tree/TreeCommandSink.h"
#include "core/tree/TreeCommands.h"
#include "gui/app/CMainFrame.h"
#include "gui/records/CViewHoliday.h"
#include "gui/tree/FrameTreeSink.h"
#include "gui/ui/ReportList.h"
#include "support/ManualClock.h"
#include "support/OdbcSandbox.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"
#include "support/WidgetTestStart.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>

namespace
{

// The right pane of a main frame: each switch deletes the view once control
// is back in an event loop and puts a fresh holidays view in its place.
class HolidayPane : public TreeCommandSink
{
  public:
    // Builds the window first and then fills it through showView, so the first view is made the
    // same way as its replacements.
    HolidayPane() : m_layout(new QVBoxLayout(&window))
    {
        window.resize(800, 600);
        window.show();
        showView(PaneView::Holidays);
        // The opening view is no switch made by a test. With the record emptied here, an empty
        // views list later means that the view under test asked for nothing.
        views.clear();
    }
    void showView(PaneView view) override
    {
        views.append(view);
        // The request can come from a button handler of the current view itself. Deleting it at
        // once would destroy the object whose code is still running, so deleteLater postpones it
        // and both views exist for a while.
        if (current)
            current->deleteLater();
        current = new CViewHoliday(*this, &window);
        m_layout->addWidget(current);
        current->show();
    }
    void openDialog(TreeDialog) override {}

    QWidget window;
    // Points to the newest view. It is a QPointer, so a copy taken before a switch turns null when
    // the old view is really gone, which the tests use as proof of the deletion.
    QPointer<CViewHoliday> current;
    QList<PaneView> views;

  private:
    // Declared after window because its initialiser passes the window as parent, and members are
    // built in order of declaration. The window owns the layout.
    QVBoxLayout *m_layout;
};

// Answers the next modal dialog from inside its event loop.
void whenDialogOpens(const std::function<void(QDialog &)> &answer)
{
    // Must be called before the click that opens the dialog, since that click returns after the
    // dialog has closed. The zero timer fires in the dialog's own event loop, and the lambda holds
    // a copy of answer for that moment.
    QTimer::singleShot(0, [answer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // A failed check in here leaves just this lambda. The case is marked as failed, but the
        // test function behind the click carries on.
        QVERIFY(dialog);
        answer(*dialog);
        // An answer that failed or forgot to close the dialog would leave its event loop running
        // and hang the test, so the dialog is ended here with kLeftOpen.
        if (dialog->isVisible())
            dialog->done(kLeftOpen);
    });
}

} // namespace

// Fixture for the holidays view. Before a case, init fills a new database with four holidays and
// opens a pane on them; the case clicks the view's buttons and then checks three things: the
// prompts recorded, the rows in the table and the switches noted by the pane.
class CViewHolidayTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listsEveryHolidayByNameWithItsDates();
    void allSelectAndAllCancelTickAndUntickEveryRow();
    void editNeedsExactlyOneTickedHoliday();
    void deleteAsksNamingTheHolidaysAndNoChangesNothing_data();
    void deleteAsksNamingTheHolidaysAndNoChangesNothing();
    void aHighlightedHolidayCountsWhenNoneIsTicked();
    void addedHolidayAppearsInTheFreshView();
    void frameStaysCentredSeventyPixelsDown();
    void addHolidayOnTheTreeShowsTheViewThenTheDialogThenTheViewAnew();

  private:
    // Looks the list up at every call instead of keeping a pointer, because a switch replaces the
    // view and its list. After a switch it returns the list of the new view.
    ReportList *list()
    {
        return pane().current->findChild<ReportList *>(QStringLiteral("holidayList"));
    }
    QPushButton *button(const char *name)
    {
        return pane().current->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    HolidayPane &pane() { return *m_pane; }
    QStringList names();
    void addRow(const QString &values);

    QTemporaryDir m_settings;
    std::unique_ptr<TestDatabase> m_db;
    std::optional<ScopedPrompter> m_prompter;
    std::unique_ptr<HolidayPane> m_pane;
};

void CViewHolidayTest::initTestCase()
{
    OdbcSandbox::instance(); // before the first ODBC call of the process
    QVERIFY(m_settings.isValid());
    // On Unix, user-scope settings opened after this go to the temporary directory instead of the
    // real user's. The directory is a member, so it lasts for the whole run.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
}

void CViewHolidayTest::init()
{
    QVERIFY2(startWidgetTest(m_prompter, m_db), qPrintable(m_db->error()));
    // The ids run 1, 3, 5, 7 and two rows share a name. The list sorts by name, so the rows the
    // tests tick are 0 and 1 for Autumn, 2 for Bank day and 3 for Christmas.
    addRow(QStringLiteral("1, 'Christmas', '1224', '1226'"));
    addRow(QStringLiteral("3, 'Autumn', '0901', '0902'"));
    addRow(QStringLiteral("5, 'Bank day', '0505', '0505'"));
    addRow(QStringLiteral("7, 'Autumn', '1001', '1002'"));
    // Comes last because the tests read the list without any refresh, so the holidays must be in
    // the table before the view is built.
    m_pane = std::make_unique<HolidayPane>();
}

void CViewHolidayTest::cleanup()
{
    // The pane goes before the database and the prompter, so no view is left that could still use
    // them.
    m_pane.reset();
    m_db.reset();
    m_prompter.reset();
}

// The values go into the SQL text as they are, so strings must bring their own quotes. Dates are
// month and day as four digits: '1224' is 24 December. A failed insert marks the case as failed
// but returns just from this helper.
void CViewHolidayTest::addRow(const QString &values)
{
    QVERIFY(m_db->raw().exec(
        QStringLiteral("insert into tHoliday (id, name, start_date, end_date) values (%1)")
            .arg(values)));
}

// Reads the table itself and not the list, in id order, which differs from the order on screen. A
// failed query gives "<failed>", so it can't pass for an empty table.
QStringList CViewHolidayTest::names()
{
    return m_db->raw()
        .rows(QStringLiteral("select name from tHoliday order by id"))
        .value_or(QStringList{QStringLiteral("<failed>")});
}

void CViewHolidayTest::listsEveryHolidayByNameWithItsDates()
{
    ReportList *holidays = list();
    QCOMPARE(pane().current->objectName(), QStringLiteral("holidaysView"));
    QVERIFY(holidays->hasCheckBoxes());
    QVERIFY(holidays->fullRowSelect());
    QCOMPARE(holidays->columnCount(), 3);
    const QStringList titles = {"Name", "Start Date", "End Date"};
    for (int column = 0; column < 3; ++column) {
        QCOMPARE(holidays->columnTitle(column), titles.at(column));
        QCOMPARE(holidays->header()->sectionSize(column), 150);
    }
    QCOMPARE(holidays->itemCount(), 4);
    // Joins the first column from top to bottom to check the sort by name. The two Autumn rows are
    // equal in this text, so their order among themselves is left open.
    QCOMPARE(holidays->text(0, 0) + holidays->text(1, 0) + holidays->text(2, 0) +
                 holidays->text(3, 0),
             QStringLiteral("AutumnAutumnBank dayChristmas"));
    // The stored '1224' is shown with a slash as "12/24".
    QCOMPARE(holidays->text(3, 1), QStringLiteral("12/24"));
    QCOMPARE(holidays->text(3, 2), QStringLiteral("12/26"));
    const QStringList labels = {"All Select", "All Cancel", "&Add Holiday", "&Edit Holiday",
                                "&Delete Holiday"};
    // Pairs each object name with the label at the same position, so both lists must keep the same
    // order.
    int index = 0;
    for (const char *name : {"allSelectButton", "allCancelButton", "addHolidayButton",
                             "editHolidayButton", "deleteHolidayButton"})
        QCOMPARE(button(name)->text(), labels.at(index++));
}

void CViewHolidayTest::allSelectAndAllCancelTickAndUntickEveryRow()
{
    ReportList *holidays = list();
    // One row is ticked beforehand to tell ticking from toggling: a button that merely inverted
    // the boxes would leave row 2 unticked.
    holidays->setChecked(2, true);
    button("allSelectButton")->click();
    for (int row = 0; row < holidays->itemCount(); ++row)
        QVERIFY(holidays->isChecked(row));
    button("allCancelButton")->click();
    for (int row = 0; row < holidays->itemCount(); ++row)
        QVERIFY(!holidays->isChecked(row));
}

void CViewHolidayTest::editNeedsExactlyOneTickedHoliday()
{
    // With nothing ticked the button gives the first message, and with rows 0 and 3 ticked the
    // second. Neither click opens a dialog, otherwise it would block here with nobody to answer
    // it.
    button("editHolidayButton")->click();
    list()->setChecked(0, true);
    list()->setChecked(3, true);
    button("editHolidayButton")->click();
    QCOMPARE(m_prompter->get().texts(), QStringList({QStringLiteral("No holiday selected."),
                                                     QStringLiteral("Check only one")}));

    // Leaves row 3, Christmas, as the single tick, which the dialog must then show.
    list()->setChecked(0, false);
    QString title;
    QString name;
    // The strings are filled while the dialog is open. If it never opened they would stay empty
    // and the comparisons below would fail.
    whenDialogOpens([&](QDialog &dialog) {
        title = dialog.windowTitle();
        name = dialog.findChild<QLineEdit *>(QStringLiteral("nameEdit"))->text();
        // The parent is the pane's window and not the view, because a view can be replaced and
        // takes its children with it.
        QCOMPARE(dialog.parentWidget(), &pane().window);
        dialog.reject();
    });
    button("editHolidayButton")->click();
    QCOMPARE(title, QStringLiteral("Modify Holiday"));
    QCOMPARE(name, QStringLiteral("Christmas"));
    QCOMPARE(processState().dialogMode, DialogMode::Modify);
    // The dialog was rejected, so no fresh view is asked for.
    QVERIFY(pane().views.isEmpty());
}

void CViewHolidayTest::deleteAsksNamingTheHolidaysAndNoChangesNothing_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("leftAfterYes");

    // leftAfterYes is in id order, not in list order: without Christmas, id 1, there remain Autumn
    // 3, Bank day 5 and Autumn 7.
    QTest::newRow("one") << QList<int>{3} << "Delete the holiday \"Christmas\"?"
                         << QStringList{"Autumn", "Bank day", "Autumn"};
    // Deleting goes by name. Row 0 is one of the two Autumn rows, yet both disappear, so with Bank
    // day gone as well one of four rows is left. The question counts the 2 ticked rows, not the 3
    // rows deleted.
    QTest::newRow("two") << QList<int>{0, 2} << "Delete the 2 holidays \"Autumn\", \"Bank day\"?"
                         << QStringList{"Christmas"};
}

void CViewHolidayTest::deleteAsksNamingTheHolidaysAndNoChangesNothing()
{
    QFETCH(QList<int>, ticked);
    QFETCH(QString, question);
    QFETCH(QStringList, leftAfterYes);
    button("deleteHolidayButton")->click();
    QVERIFY(m_prompter->get().prompts().isEmpty()); // nothing chosen, nothing asked
    for (const int row : ticked)
        list()->setChecked(row, true);

    // Queued before the click, because the prompt is answered while the click is still being
    // handled.
    m_prompter->get().queueAnswer(PromptAnswer::No);
    button("deleteHolidayButton")->click();
    QCOMPARE(m_prompter->get().texts(), QStringList{question});
    QCOMPARE(m_prompter->get().prompts().front().buttons, PromptButtons::YesNo);
    QCOMPARE(names().size(), 4);
    QVERIFY(pane().views.isEmpty());

    QPointer<CViewHoliday> before = pane().current;
    // Drops the question recorded for No, so the comparison below sees just the second one. The
    // ticks survived the refusal, so the same rows are asked about without ticking them again.
    m_prompter->get().clear();
    m_prompter->get().queueAnswer(PromptAnswer::Yes);
    button("deleteHolidayButton")->click();
    QCOMPARE(m_prompter->get().texts(), QStringList{question});
    QCOMPARE(names(), leftAfterYes);
    QCOMPARE(pane().views, QList<PaneView>{PaneView::Holidays});
    // The old view waits for its deferred deletion, which runs when control returns to an event
    // loop. The test function doesn't return to one, so the event is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(before.isNull());
    // This is the new view's list: 3 rows are left in the first case and 1 in the second.
    QCOMPARE(list()->itemCount(), leftAfterYes.size());
}

void CViewHolidayTest::aHighlightedHolidayCountsWhenNoneIsTicked()
{
    // Highlights Bank day without ticking a box, so the question has to get its name from the
    // selection.
    list()->selectRow(2);
    m_prompter->get().queueAnswer(PromptAnswer::Yes);
    button("deleteHolidayButton")->click();
    QCOMPARE(m_prompter->get().texts(), QStringList{"Delete the holiday \"Bank day\"?"});
    QCOMPARE(names(), (QStringList{"Christmas", "Autumn", "Autumn"}));
}

void CViewHolidayTest::addedHolidayAppearsInTheFreshView()
{
    // The dialog proposes today's date from this clock. The test leaves the date lists alone, so
    // the new holiday gets 4 July.
    ManualClock clock(QDateTime(QDate(2024, 7, 4), QTime(10, 0)));
    QPointer<CViewHoliday> before = pane().current;
    whenDialogOpens([&](QDialog &dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Holiday"));
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("nameEdit")),
                         QStringLiteral("Summer"));
        dialog.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    });
    button("addHolidayButton")->click();
    QCOMPARE(processState().dialogMode, DialogMode::Add);
    QCOMPARE(pane().views, QList<PaneView>{PaneView::Holidays});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(before.isNull());
    QCOMPARE(list()->itemCount(), 5);
    // Summer sorts behind Christmas, so the fifth holiday is found at row 4.
    QCOMPARE(list()->text(4, 0), QStringLiteral("Summer"));
    QCOMPARE(list()->text(4, 1), QStringLiteral("07/04"));
    // The new id is two above the highest one: after 7 comes 9.
    QCOMPARE(m_db->raw().scalar(QStringLiteral("select id from tHoliday where name = 'Summer'")),
             QStringLiteral("9"));
}

void CViewHolidayTest::frameStaysCentredSeventyPixelsDown()
{
    CViewHoliday *view = pane().current;
    auto *frame = view->findChild<QGroupBox *>(QStringLiteral("holidayFrame"));
    // The left edge is half of the free width. With a frame of 400, for example, a view of 900
    // gives (900 - 400) / 2 = 250, while one of 200 would give -100, which is held at 0 so that
    // the frame's left side stays reachable.
    for (int width : {900, 1400, 200}) {
        view->resize(width, 500);
        // Converts the frame's corner to coordinates of the view, since its own position is
        // relative to its direct parent, which need not be the view.
        const QRect onView(frame->mapTo(view, QPoint()), frame->size());
        QCOMPARE(onView.top(), 70);
        QCOMPARE(onView.left(), std::max(0, (width - frame->width()) / 2));
    }
}

// The whole road in the main frame: the tree's "&Add Holiday" shows the
// holidays view, then the dialog; its OK replaces the view with a fresh one.
void CViewHolidayTest::addHolidayOnTheTreeShowsTheViewThenTheDialogThenTheViewAnew()
{
    // The main frame brings its own right-hand view. From here on pane(), list() and button() must
    // not be used in this case.
    m_pane.reset();
    m_db->disconnect(); // the frame's logon sequence runs without a database
    CMainFrame frame;
    QCOMPARE(frame.OnCreate(), 0);
    // Connects again before the command runs, because the holidays view and the dialog both read
    // the table.
    QVERIFY(m_db->connect());
    FrameTreeSink sink(frame);
    ManualClock clock(QDateTime(QDate(2023, 11, 11), QTime(11, 0)));

    QString viewUnderDialog;
    // Both are taken while the dialog is open, since OK replaces that view. The name is copied as
    // a string because the widget is gone by the time it is compared.
    QPointer<QWidget> viewUnder;
    whenDialogOpens([&](QDialog &dialog) {
        viewUnder = frame.rightView();
        viewUnderDialog = viewUnder->objectName();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Holiday"));
        QCOMPARE(dialog.parentWidget(), &frame);
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("nameEdit")),
                         QStringLiteral("Armistice"));
        dialog.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    });
    QVERIFY(RunTreeCommand(TreeCommand::AddHoliday, sink));
    QCOMPARE(viewUnderDialog, QStringLiteral("holidaysView"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(viewUnder.isNull());
    auto *holidays = frame.rightView()->findChild<ReportList *>(QStringLiteral("holidayList"));
    QVERIFY(holidays);
    QCOMPARE(holidays->itemCount(), 5);
    // Armistice sorts before Autumn and so takes row 0, unlike Summer in the pane test.
    QCOMPARE(holidays->text(0, 0), QStringLiteral("Armistice"));
    QCOMPARE(holidays->text(0, 1), QStringLiteral("11/11"));
}

// Supplies main with a QApplication and runs the private slots. The class is declared in a .cpp,
// so its moc output has to be included after it.
QTEST_MAIN(CViewHolidayTest)
#include "CViewHolidayTest.moc"
