// The holiday dialog with real widgets on the offscreen platform, over a
// fresh SQLite database per case.

#include "RunModal.h"

#include "core/app/ProcessState.h"
#include "core/tree/DialogMode.h"
#include "core/tree/TreeCommandSink.h"
#include "gui/records/HolidayDialog.h"
#include "support/ManualClock.h"
#include "support/OdbcSandbox.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

namespace
{

// Stands in for the main frame and just notes the switches asked for, so a test can tell whether
// the dialog requested a fresh view, and how often.
class ViewRecorder : public TreeCommandSink
{
  public:
    void showView(PaneView view) override { views.append(view); }
    void openDialog(TreeDialog) override {}
    QList<PaneView> views;
};

} // namespace

// Fixture for the holiday dialog. A case sets dialogMode and constructs the dialog, with the
// holiday's name for modify and delete, then drives it from inside runModal. Afterwards it
// compares the table, the recorded prompts and the recorded view switches.
class HolidayDialogTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void addModeOpensOnTodayWithTheProposedId_data();
    void addModeOpensOnTodayWithTheProposedId();
    void changingAMonthRefillsItsDayListAndKeepsTheDay_data();
    void changingAMonthRefillsItsDayListAndKeepsTheDay();
    void messagesKeepTheDialogOpenUntilThePeriodIsRight();
    void modifyLoadsTheHolidayByNameAndUpdatesItsRow();
    void storedDayBeyondTheMonthShowsTheMonthsLastDay();
    void deleteModeDeletesEveryHolidayOfTheName();
    void cancelWritesNothing();

  private:
    template <class Widget> Widget *child(QDialog &dialog, const char *name)
    {
        return dialog.findChild<Widget *>(QString::fromLatin1(name));
    }
    void choose(QDialog &dialog, const char *list, const QString &text);
    QStringList rows();
    void addRow(const QString &values);

    std::unique_ptr<TestDatabase> m_db;
    std::optional<ScopedPrompter> m_prompter;
    std::optional<ManualClock> m_clock;
    ViewRecorder m_sink;
};

void HolidayDialogTest::initTestCase()
{
    OdbcSandbox::instance(); // before the first ODBC call of the process
}

void HolidayDialogTest::init()
{
    resetProcessState();
    m_prompter.emplace();
    // Stops the clock on 31 January of a common year. February has no day 31, and in 2023 no day
    // 29 either, which the cases about day lists rely on. A case needing another date sets the
    // clock before it constructs the dialog.
    m_clock.emplace(QDateTime(QDate(2023, 1, 31), QTime(9, 0)));
    m_sink.views.clear();
    m_db = std::make_unique<TestDatabase>();
    // Creating the database and connecting to it are checked separately, so the report tells which
    // of the two went wrong.
    QVERIFY2(m_db->ready(), qPrintable(m_db->error()));
    QVERIFY(m_db->connect());
}

void HolidayDialogTest::cleanup()
{
    m_db.reset();
    m_clock.reset();
    m_prompter.reset();
}

// Selects an entry by its exact text. Choose the month before the day, because a new month refills
// the day list of its side.
void HolidayDialogTest::choose(QDialog &dialog, const char *list, const QString &text)
{
    auto *combo = child<QComboBox>(dialog, list);
    // A missing text gives index -1, which would silently clear the selection. The check reports
    // the text instead, though it leaves just this helper and not the calling test.
    QVERIFY2(combo->findText(text) >= 0, qPrintable(text));
    combo->setCurrentIndex(combo->findText(text));
}

// Gives each holiday as "id|name|start|end" in id order. A failed query gives "<failed>", which
// can't be mistaken for an empty table.
QStringList HolidayDialogTest::rows()
{
    return m_db->raw()
        .rows(QStringLiteral("select id, name, start_date, end_date from tHoliday order by id"))
        .value_or(QStringList{QStringLiteral("<failed>")});
}

// The values are pasted into the statement, so strings need their own quotes. Dates are four
// digits, month before day, as in '0501' for 1 May.
void HolidayDialogTest::addRow(const QString &values)
{
    QVERIFY(m_db->raw().exec(
        QStringLiteral("insert into tHoliday (id, name, start_date, end_date) values (%1)")
            .arg(values)));
}

void HolidayDialogTest::addModeOpensOnTodayWithTheProposedId_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("days");
    // The days column is the length of the month that contains today, so both lengths of February
    // are covered along with a month of 30 and one of 31 days.
    QTest::newRow("leap February") << QDate(2024, 2, 29) << "February" << 29;
    QTest::newRow("common February") << QDate(2023, 2, 14) << "February" << 28;
    QTest::newRow("April") << QDate(2023, 4, 30) << "April" << 30;
    QTest::newRow("December") << QDate(2023, 12, 1) << "December" << 31;
}

void HolidayDialogTest::addModeOpensOnTodayWithTheProposedId()
{
    QFETCH(QDate, today);
    QFETCH(QString, month);
    QFETCH(int, days);
    // Set before the dialog is constructed, which reads today's date to preselect month and day.
    m_clock->set(QDateTime(today, QTime(12, 0)));
    addRow(QStringLiteral("1, 'First', '0101', '0101'"));
    // The highest id is 3, so the holiday added below must get 5.
    addRow(QStringLiteral("3, 'Second', '0202', '0202'"));
    processState().dialogMode = DialogMode::Add;
    HolidayDialog dialog(m_sink);

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Holiday"));
    QCOMPARE(child<QGroupBox>(dialog, "holidayFrame")->title(), QStringLiteral("Holiday"));
    QCOMPARE(child<QLineEdit>(dialog, "nameEdit")->maxLength(), 20);
    QVERIFY(
        child<QLabel>(dialog, "noteLabel")->text().startsWith(QStringLiteral("Note : Holidays")));
    // Both sides start on the same day, so the same checks run on the start lists and the end
    // lists.
    for (const char *side : {"start", "end"}) {
        auto *monthList = child<QComboBox>(dialog, (std::string(side) + "MonthList").c_str());
        auto *dayList = child<QComboBox>(dialog, (std::string(side) + "DayList").c_str());
        QCOMPARE(monthList->count(), 12);
        QCOMPARE(monthList->itemText(0), QStringLiteral("January"));
        QCOMPARE(monthList->currentText(), month);
        QCOMPARE(dayList->count(), days);
        // Day n stands at index n - 1: on 29 February 2024 the list has 29 entries and the last,
        // at index 28, reads "29".
        QCOMPARE(dayList->itemText(days - 1), QString::number(days));
        QCOMPARE(dayList->currentText(), QString::number(today.day()));
    }

    // The proposed id is the one the new row gets.
    const int result = runModal(dialog, [&] {
        QTest::keyClicks(child<QLineEdit>(dialog, "nameEdit"), QStringLiteral("Today"));
        child<QPushButton>(dialog, "okButton")->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    const QString date = today.toString(QStringLiteral("MMdd"));
    // The new row has the highest id and so comes last. The one date fills both placeholders: for
    // 29 February the row is "5|Today|0229|0229".
    QCOMPARE(rows().last(), QStringLiteral("5|Today|%1|%1").arg(date));
    QCOMPARE(m_sink.views, QList<PaneView>{PaneView::Holidays});
}

void HolidayDialogTest::changingAMonthRefillsItsDayListAndKeepsTheDay_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("february");
    QTest::newRow("leap year") << 2024 << "29";
    QTest::newRow("common year") << 2023 << "28";
}

void HolidayDialogTest::changingAMonthRefillsItsDayListAndKeepsTheDay()
{
    QFETCH(int, year);
    QFETCH(QString, february);
    // Starts on the 31st, a day that February lacks in either year.
    m_clock->set(QDateTime(QDate(year, 1, 31), QTime(12, 0)));
    processState().dialogMode = DialogMode::Add;
    HolidayDialog dialog(m_sink);
    auto *startDays = child<QComboBox>(dialog, "startDayList");
    auto *endDays = child<QComboBox>(dialog, "endDayList");
    QCOMPARE(startDays->currentText(), QStringLiteral("31"));

    choose(dialog, "startMonthList", QStringLiteral("February"));
    QCOMPARE(startDays->count(), february.toInt());
    // Day 31 doesn't exist in the new month, so the choice falls back to its last day, 29 in 2024
    // and 28 in 2023.
    QCOMPARE(startDays->currentText(), february);
    choose(dialog, "startMonthList", QStringLiteral("March"));
    QCOMPARE(startDays->count(), 31);
    // The list has grown to 31 days again, but the day stays where February had put it. The
    // earlier 31 is not remembered.
    QCOMPARE(startDays->currentText(), february);
    // The other side keeps its list.
    QCOMPARE(endDays->count(), 31);
    QCOMPARE(endDays->currentText(), QStringLiteral("31"));
}

void HolidayDialogTest::messagesKeepTheDialogOpenUntilThePeriodIsRight()
{
    processState().dialogMode = DialogMode::Add;
    HolidayDialog dialog(m_sink);
    auto *ok = child<QPushButton>(dialog, "okButton");
    const int result = runModal(dialog, [&] {
        ok->click();
        QVERIFY(dialog.isVisible());
        // The apostrophe is there on purpose in effect: it would end an SQL string early if it
        // were not handled, and the row compared below must contain it.
        QTest::keyClicks(child<QLineEdit>(dialog, "nameEdit"), QStringLiteral("Year's end"));
        choose(dialog, "startMonthList", QStringLiteral("December"));
        choose(dialog, "startDayList", QStringLiteral("30"));
        // 30 December to 2 January is refused, because the end, 0102, lies before the start, 1230.
        // A period can't run over the turn of the year.
        choose(dialog, "endMonthList", QStringLiteral("January"));
        choose(dialog, "endDayList", QStringLiteral("2"));
        ok->click();
        QVERIFY(dialog.isVisible());
        // Neither of the two refused attempts has written a row.
        QCOMPARE(rows(), QStringList());
        // Just the end is corrected. The name and the start keep their values through the message,
        // as the stored row shows.
        choose(dialog, "endMonthList", QStringLiteral("December"));
        choose(dialog, "endDayList", QStringLiteral("31"));
        ok->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(m_prompter->get().texts(),
             QStringList({QStringLiteral("Name is mandatory!"),
                          QStringLiteral("Term addressing is not correct.")}));
    QCOMPARE(rows(), QStringList{QStringLiteral("1|Year's end|1230|1231")});
    // OK was pressed three times, but the view is asked for once, by the press that saved.
    QCOMPARE(m_sink.views, QList<PaneView>{PaneView::Holidays});
}

void HolidayDialogTest::modifyLoadsTheHolidayByNameAndUpdatesItsRow()
{
    // A second holiday that must stay as it is, so an update that hit more than the named row
    // would be noticed.
    addRow(QStringLiteral("1, 'Other', '0501', '0501'"));
    addRow(QStringLiteral("3, 'Christmas', '1224', '1226'"));
    processState().dialogMode = DialogMode::Modify;
    // The dialog gets the name alone and looks up the dates itself. The checks below show that it
    // splits '1224' into December and 24.
    HolidayDialog dialog(m_sink, nullptr, QStringLiteral("Christmas"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Modify Holiday"));
    QCOMPARE(child<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Christmas"));
    QCOMPARE(child<QComboBox>(dialog, "startMonthList")->currentText(), QStringLiteral("December"));
    QCOMPARE(child<QComboBox>(dialog, "startDayList")->currentText(), QStringLiteral("24"));
    QCOMPARE(child<QComboBox>(dialog, "endMonthList")->currentText(), QStringLiteral("December"));
    QCOMPARE(child<QComboBox>(dialog, "endDayList")->currentText(), QStringLiteral("26"));

    const int result = runModal(dialog, [&] {
        auto *name = child<QLineEdit>(dialog, "nameEdit");
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Xmas"));
        choose(dialog, "endDayList", QStringLiteral("27"));
        child<QPushButton>(dialog, "okButton")->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // The row keeps id 3 although its name has changed, and the start stays 1224 because just the
    // end was moved to 27.
    QCOMPARE(rows(), QStringList({QStringLiteral("1|Other|0501|0501"),
                                  QStringLiteral("3|Xmas|1224|1227")}));
    QCOMPARE(m_sink.views, QList<PaneView>{PaneView::Holidays});
}

// A 29 February opened in a common year: never a day 0 when saved.
void HolidayDialogTest::storedDayBeyondTheMonthShowsTheMonthsLastDay()
{
    addRow(QStringLiteral("1, 'Leap', '0229', '0301'"));
    processState().dialogMode = DialogMode::Modify;
    HolidayDialog dialog(m_sink, nullptr, QStringLiteral("Leap"));
    // The clock stands in 2023, whose February list ends at 28, so the stored 29 can't be selected
    // and the last day is shown instead.
    QCOMPARE(child<QComboBox>(dialog, "startDayList")->currentText(), QStringLiteral("28"));
    // OK is pressed without touching a field, so what gets saved is what the lists show: the row
    // changes from 0229 to 0228.
    runModal(dialog, [&] { child<QPushButton>(dialog, "okButton")->click(); });
    QCOMPARE(rows(), QStringList{QStringLiteral("1|Leap|0228|0301")});
}

void HolidayDialogTest::deleteModeDeletesEveryHolidayOfTheName()
{
    addRow(QStringLiteral("1, 'Fair', '0601', '0602'"));
    addRow(QStringLiteral("3, 'Other', '0701', '0701'"));
    // Shares its name with id 1 but has other dates. The name is all that the dialog is given, so
    // both rows must go and Other must stay.
    addRow(QStringLiteral("5, 'Fair', '0901', '0902'"));
    processState().dialogMode = DialogMode::Delete;
    HolidayDialog dialog(m_sink, nullptr, QStringLiteral("Fair"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Delete Holiday"));
    const int result = runModal(dialog, [&] { child<QPushButton>(dialog, "okButton")->click(); });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(rows(), QStringList{QStringLiteral("3|Other|0701|0701")});
}

void HolidayDialogTest::cancelWritesNothing()
{
    processState().dialogMode = DialogMode::Add;
    HolidayDialog dialog(m_sink);
    const int result = runModal(dialog, [&] {
        // With a name typed the entry would be complete, so it is Cancel that prevents the row and
        // not the check for a missing name.
        QTest::keyClicks(child<QLineEdit>(dialog, "nameEdit"), QStringLiteral("Never"));
        child<QPushButton>(dialog, "cancelButton")->click();
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(rows(), QStringList());
    QVERIFY(m_sink.views.isEmpty());
    // Cancel drops the typed name without asking.
    QVERIFY(m_prompter->get().prompts().isEmpty());
}

QTEST_MAIN(HolidayDialogTest)
#include "HolidayDialogTest.moc"
