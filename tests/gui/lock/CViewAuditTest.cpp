// The audit trail view with real widgets on the offscreen platform: its
// first state, and searches that read an emulated lock's trail through the
// real transport library over a fresh SQLite database with the users' names.

#include "gui/lock/CViewAudit.h"
#include "../../core/lock/RealTransport.h"
#include "core/app/ProcessState.h"
#include "gui/ui/ReportList.h"
#include "support/EmulatorLock.h"
#include "support/ManualClock.h"
#include "support/OdbcSandbox.h"
#include "support/PdfPrinterChooser.h"
#include "support/PdfWords.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace
{

// The manual clock stands on this day in every case. The default values of the pickers and the
// stamp on the printed page are expected from it, so a different day here moves the bounds that
// the period test relies on.
const QDate kToday(2024, 5, 1);

// Builds one entry for the "audit" array of the emulator's state file. The user is a JSON number,
// while mode, type and result are hex codes written as text; "0x30", "0x07", "0x00", for example,
// is listed as Identification, FP or PW, OK.
QJsonObject auditEvent(const char *time, int user, const char *mode, const char *type,
                       const char *result)
{
    return {{"time", time}, {"user", user}, {"mode", mode}, {"type", type}, {"result", result}};
}

} // namespace

// Each case runs on one path: init builds database, lock and transport, startLock puts a trail
// into the emulator, showView creates the view for the clicked lock, and search fills the list
// that the case then reads. Messages of the view end up in the scripted prompter, so an empty
// prompt list means that the search or print went through without complaint.
class CViewAuditTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensWithNoDatesAndAnEmptyList();
    void listsEveryRecordWithNamesWhenNoPickerShowsADate();
    void onlyTheToPickerStillUsesTheFromValueLastRead();
    void seededTrailIsListedWhole();
    void printsTheListUnderTheLockNameAndPeriod_data();
    void printsTheListUnderTheLockNameAndPeriod();

  private:
    // Starts the emulator with the given audit events in its state file.
    void startLock(const QJsonArray &audit);
    // The caller owns the view. Held in a local variable of the test, it is destroyed before
    // cleanup takes the transport and the database away.
    std::unique_ptr<CViewAudit> showView();
    // The click is delivered synchronously, so the tests read the list directly after this call
    // without waiting.
    static void search(CViewAudit &view)
    {
        QTest::mouseClick(view.findChild<QPushButton *>(QStringLiteral("searchButton")),
                          Qt::LeftButton);
    }

    // Qt Test runs all cases on one object, so these members are built in init and dropped in
    // cleanup instead of living as long as the class.
    std::unique_ptr<TestDatabase> m_db;
    std::optional<ScopedPrompter> m_prompter;
    std::optional<ManualClock> m_clock;
    std::optional<EmulatorLock> m_lock;
    std::optional<RealTransport> m_transport;
};

void CViewAuditTest::initTestCase()
{
    OdbcSandbox::instance(); // before the first ODBC call of the process
}

void CViewAuditTest::init()
{
    // The process state outlives a case, because showView writes the clicked node into it; the
    // reset comes before anything else is built.
    resetProcessState();
    m_prompter.emplace();
    // The clock has to be set before a view exists, since the pickers take their first values from
    // its day.
    m_clock.emplace(QDateTime(kToday, QTime(10, 0, 0)));
    m_db = std::make_unique<TestDatabase>();
    QVERIFY2(m_db->ready(), qPrintable(m_db->error()));
    QVERIFY(m_db->connect());
    // Only user 1111 gets a name. Events of 2222 therefore show what the list does with a user the
    // database doesn't know.
    QVERIFY(m_db->raw().exec(QStringLiteral(
        "insert into tUser (id, g_id, fname, lname) values (1111, 1, 'Ann', 'Lee')")));
    // The lock is only constructed here. Each case starts it on its own, because the trail has to
    // be chosen before the start.
    m_lock.emplace();
    m_transport.emplace();
    QVERIFY(m_transport->loaded());
}

void CViewAuditTest::cleanup()
{
    // Teardown runs in the reverse order of init, so that each helper goes while those built
    // before it still stand.
    m_transport.reset();
    m_lock.reset();
    m_db.reset();
    m_clock.reset();
    m_prompter.reset();
}

// The trail gets in through the state file: the first start creates the file, the edit swaps its
// audit array, and the second start reads it back. A failing QVERIFY leaves only this function;
// the calling test runs on, already marked as failed.
void CViewAuditTest::startLock(const QJsonArray &audit)
{
    QVERIFY(m_lock->start()); // writes a fresh state file
    // The emulator is down while its file is edited; the start at the end picks up the new trail.
    m_lock->stop();
    QFile file(QString::fromStdString(m_lock->statePath()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    // Only the "audit" key is replaced, so the rest of the state stays as the emulator wrote it.
    root.insert(QLatin1String("audit"), audit);
    // Without truncation a shorter document would leave the tail of the old one behind and the
    // JSON would no longer parse.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(QJsonDocument(root).toJson()) > 0);
    file.close();
    QVERIFY(m_lock->start());
}

std::unique_ptr<CViewAudit> CViewAuditTest::showView()
{
    // The clicked node must be set before the view is constructed, as the view takes its lock from
    // there. The heading shows this label whole, while the printout carries only "Door".
    processState().tree.clicked = {true, QStringLiteral("[0003]  Door"), QStringLiteral("Tower"),
                                   QString()};
    auto view = std::make_unique<CViewAudit>();
    view->resize(794, 600);
    view->show();
    return view;
}

void CViewAuditTest::opensWithNoDatesAndAnEmptyList()
{
    const std::unique_ptr<CViewAudit> view = showView();
    QCOMPARE(view->findChild<QLabel *>(QStringLiteral("auditHeading"))->text(),
             QStringLiteral("[0003]  Door"));
    QCOMPARE(view->findChild<QPushButton *>(QStringLiteral("searchButton"))->text(),
             QStringLiteral("Search "));
    // The expected defaults span the clock's day, 00:00 to 23:59. They are compared as text in the
    // display format, which leaves the seconds out of the check.
    const struct {
        const char *name;
        QDateTime shown;
    } pickers[] = {{"from", QDateTime(kToday, QTime(0, 0))},
                   {"to", QDateTime(kToday, QTime(23, 59))}};
    for (const auto &p : pickers) {
        const QString name = QString::fromLatin1(p.name);
        auto *picker = view->findChild<QDateTimeEdit *>(name + QStringLiteral("Picker"));
        QCOMPARE(picker->displayFormat(), QStringLiteral("yyyy-MM-dd HH:mm"));
        QCOMPARE(picker->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                 p.shown.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        QVERIFY(!picker->isEnabled());
        QVERIFY(!view->findChild<QCheckBox *>(name + QStringLiteral("Shown"))->isChecked());
    }
    ReportList *list = view->list();
    QCOMPARE(list->itemCount(), 0);
    QVERIFY(list->fullRowSelect());
    QCOMPARE(list->fixedRowHeight(), 20);
    const QStringList titles{"Event Time", "UserID", "Name", "Mode", "Type", "Result"};
    // Widths stand in the order of the titles above.
    const int widths[] = {120, 50, 120, 75, 75, 70};
    QCOMPARE(list->columnCount(), 6);
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(list->columnTitle(c), titles.at(c));
        QCOMPARE(list->columnWidth(c), widths[c]);
        // The mask strips vertical alignment flags. Time (0) and name (2) are left-aligned, the
        // other four columns centred.
        QCOMPARE(list->columnAlignment(c) & Qt::AlignHorizontal_Mask,
                 c == 0 || c == 2 ? Qt::AlignLeft : Qt::AlignHCenter);
    }
}

void CViewAuditTest::listsEveryRecordWithNamesWhenNoPickerShowsADate()
{
    // The dates lie years before and after the clock's day, so a hidden default period would drop
    // rows. They are also out of order, 2031 before 2024, which shows that the list keeps the
    // order of the trail.
    startLock({auditEvent("2019-01-02 03:04:05", 1111, "0x30", "0x07", "0x00"),
               auditEvent("2031-12-31 23:59:58", 1111, "0x49", "0x04", "0x63"),
               auditEvent("2024-05-01 08:00:00", 2222, "0x31", "0x04", "0x00"),
               auditEvent("2024-05-01 08:01:00", 1111, "0x30", "0x07", "0x05")});
    const std::unique_ptr<CViewAudit> view = showView();
    search(*view);
    ReportList *list = view->list();
    // The last two rows hold the special cases: 2222 has no database row and gets a blank name,
    // and result 0x05 reads NG and hides the user, so 1111 appears as "-" in both user columns.
    const QList<QStringList> expected{
        {"2019-01-02 03:04:05", "1111", "Ann Lee", "Identification", "FP or PW", "OK"},
        {"2031-12-31 23:59:58", "1111", "Ann Lee", "Identification", "Initial Password",
         "No Access"},
        {"2024-05-01 08:00:00", "2222", " ", "First Verify", "PW", "OK"},
        {"2024-05-01 08:01:00", "-", "-", "Identification", "FP or PW", "NG"}};
    // The lock adds its own USB connection events behind them.
    QVERIFY(list->itemCount() > expected.size());
    for (int row = 0; row < list->itemCount(); ++row) {
        QStringList shown;
        for (int c = 0; c < 6; ++c)
            shown << list->text(row, c);
        // The first four rows are compared whole. For the connection events behind them, mid(1)
        // leaves the event time out of the comparison.
        if (row < expected.size())
            QCOMPARE(shown, expected.at(row));
        else
            QCOMPARE(shown.mid(1), (QStringList{"-", " ", "Menu", "USB Connection", "OK"}));
    }
    QVERIFY(m_prompter->get().prompts().isEmpty());
}

// With only "to" ticked, the unticked "from" still bounds the search with its first value, today
// 00:00. Of the four events, 23:59 on the day before falls out at the lower end and 12:01:00 at
// the upper, leaving two. With neither box ticked there is no bound at all.
void CViewAuditTest::onlyTheToPickerStillUsesTheFromValueLastRead()
{
    startLock({auditEvent("2024-04-30 23:59:00", 1111, "0x30", "0x07", "0x00"),
               auditEvent("2024-05-01 00:00:00", 1111, "0x30", "0x07", "0x00"),
               auditEvent("2024-05-01 12:00:30", 1111, "0x30", "0x07", "0x00"),
               auditEvent("2024-05-01 12:01:00", 1111, "0x30", "0x07", "0x00")});
    const std::unique_ptr<CViewAudit> view = showView();
    view->findChild<QCheckBox *>(QStringLiteral("toShown"))->setChecked(true);
    view->findChild<QDateTimeEdit *>(QStringLiteral("toPicker"))
        ->setDateTime(QDateTime(kToday, QTime(12, 0)));
    search(*view);
    ReportList *list = view->list();
    QCOMPARE(list->itemCount(), 2);
    QCOMPARE(list->text(0, 0), QStringLiteral("2024-05-01 00:00:00"));
    // 12:00:30 passes a "to" of 12:00, so the upper bound covers its whole minute.
    QCOMPARE(list->text(1, 0), QStringLiteral("2024-05-01 12:00:30"));

    // A from later than to is refused and the last result stays.
    view->findChild<QCheckBox *>(QStringLiteral("fromShown"))->setChecked(true);
    // One minute past "to" is the smallest step the picker format can show, and it is enough for
    // the refusal.
    view->findChild<QDateTimeEdit *>(QStringLiteral("fromPicker"))
        ->setDateTime(QDateTime(kToday, QTime(12, 1)));
    search(*view);
    // The prompter collects texts over the whole case, so a single entry also proves that the
    // first search was silent.
    QCOMPARE(m_prompter->get().texts(), QStringList{"Term addressing is not correct."});
    QCOMPARE(list->itemCount(), 2);
}

void CViewAuditTest::seededTrailIsListedWhole()
{
    // The emulator makes up the 300 events itself, so startLock isn't needed. The count is checked
    // with >= because the lock may add events of its own.
    QVERIFY(m_lock->start({"--seed-audit", "300"}));
    const std::unique_ptr<CViewAudit> view = showView();
    search(*view);
    QVERIFY(view->list()->itemCount() >= 300);
    QVERIFY(m_prompter->get().prompts().isEmpty());
}

// Dates in the period have no leading zeros, unlike the padded stamp before them. A missing "from"
// is written here with one blank before the hyphen, because the line text is compared word by
// word; the real gap is measured in the test.
void CViewAuditTest::printsTheListUnderTheLockNameAndPeriod_data()
{
    QTest::addColumn<bool>("from");
    QTest::addColumn<bool>("to");
    QTest::addColumn<QString>("period");
    QTest::newRow("both dates") << true << true << "[Duration: 2024.3.4 - 2024.11.25]";
    QTest::newRow("only from") << true << false << "[Duration: 2024.3.4 - ]";
    QTest::newRow("only to") << false << true << "[Duration: - 2024.11.25]";
    QTest::newRow("no date") << false << false << "[Duration: - ]";
}

void CViewAuditTest::printsTheListUnderTheLockNameAndPeriod()
{
    QFETCH(bool, from);
    QFETCH(bool, to);
    QFETCH(QString, period);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("audit.pdf"));
    startLock({auditEvent("2024-03-05 08:00:00", 1111, "0x30", "0x07", "0x00"),
               auditEvent("2024-03-06 09:30:00", 2222, "0x31", "0x04", "0x00")});
    const std::unique_ptr<CViewAudit> view = showView();
    auto chooser = std::make_unique<PdfPrinterChooser>(path);
    // The view takes over the chooser, so this reference is taken before the move and is valid
    // only while the view keeps it.
    PdfPrinterChooser &asked = *chooser;
    view->setPrinterChooser(std::move(chooser));
    auto *print = view->findChild<QPushButton *>(QStringLiteral("printButton"));
    QCOMPARE(print->text(), QStringLiteral("Print"));
    QVERIFY(print->isEnabled());
    QTest::mouseClick(print, Qt::LeftButton); // an empty list prints nothing
    QCOMPARE(asked.asked(), 0);

    // The search runs before the pickers are set. The dates chosen below therefore change only the
    // printed period, and the list keeps its rows.
    search(*view);
    const int rows = view->list()->itemCount();
    QVERIFY(rows >= 2);
    const struct {
        const char *name;
        bool shown;
        QDate date;
    } pickers[] = {{"from", from, QDate(2024, 3, 4)}, {"to", to, QDate(2024, 11, 25)}};
    for (const auto &p : pickers) {
        const QString name = QString::fromLatin1(p.name);
        view->findChild<QCheckBox *>(name + QStringLiteral("Shown"))->setChecked(p.shown);
        view->findChild<QDateTimeEdit *>(name + QStringLiteral("Picker"))
            ->setDateTime(QDateTime(p.date, QTime(7, 0)));
    }
    // The clock moves on after the view was built and searched, so 10:02:03 on the page proves
    // that the stamp is read at printing time.
    m_clock->set(QDateTime(kToday, QTime(10, 2, 3)));
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(asked.asked(), 1);
    QVERIFY(m_prompter->get().prompts().isEmpty());

    const QList<PdfPage> pages = readPdfWords(path);
    QCOMPARE(pages.size(), 1);
    const PdfPage &page = pages.first();
    const PdfWord title = page.find(QStringLiteral("Door"));
    QCOMPARE(page.lineText(title.box.top()), QStringLiteral("Door"));
    const PdfWord time = page.find(QStringLiteral("2024.05.01"));
    QCOMPARE(page.lineText(time.box.top()), QStringLiteral("2024.05.01 10:02:03 ") + period);
    // Together with the check on the last word below, this shows that the band spans the page: the
    // stamp begins in the left quarter and the period ends in the right one.
    QVERIFY(time.box.left() < page.size.width() / 4);
    const QList<PdfWord> band = page.line(time.box.top());
    QVERIFY(band.last().box.right() > page.size.width() * 3 / 4);
    if (!from) {
        // No from-date: two blanks between the colon and the hyphen.
        const PdfWord &duration = band[2];
        QCOMPARE(duration.text, QStringLiteral("[Duration:"));
        // "[Duration:" has ten characters, so a tenth of its width estimates one blank whatever
        // the font size. At a width of 50 a blank is 5, and the gap must lie between 7.5 and 12.5,
        // which one or three blanks would miss.
        const qreal blank = duration.box.width() / 10;
        const qreal gap = band[3].box.left() - duration.box.right();
        QVERIFY2(gap > 1.5 * blank && gap < 2.5 * blank, qPrintable(QString::number(gap / blank)));
    }
    for (const char *header : {"Event", "UserID", "Name", "Mode", "Type", "Result"})
        QVERIFY(!page.find(QString::fromLatin1(header)).text.isEmpty());
    // Each printed row contributes one date with hyphens, and the stamp with its dots doesn't
    // match, so the count equals the rows of the list.
    QCOMPARE(page.matching(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$"))).size(),
             rows);
    QVERIFY(!page.find(QStringLiteral("Ann")).text.isEmpty());
    QCOMPARE(page.lineText(page.find(QStringLiteral("/")).box.top()), QStringLiteral("1 / 1"));
}

QTEST_MAIN(CViewAuditTest)
#include "CViewAuditTest.moc"
