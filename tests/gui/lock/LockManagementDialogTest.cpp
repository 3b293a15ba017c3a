// The lock management dialog with real widgets on the offscreen platform,
// over a fresh SQLite database, through the real transport library against
// the lock emulator; and the tree command that opens it.

#include "gui/lock/LockManagementDialog.h"
#include "../../core/lock/RealTransport.h"
#include "core/app/ProcessState.h"
#include "core/db/DbHelpers.h"
#include "core/db/ParamBuilder.h"
#include "core/lock/LockBytes.h"
#include "core/lock/LockChannel.h"
#include "core/lock/LockManagement.h"
#include "core/tree/NodeMenus.h"
#include "core/tree/TreeCommands.h"
#include "gui/app/CMainFrame.h"
#include "gui/ui/ReportList.h"
#include "support/EmulatorLock.h"
#include "support/OdbcSandbox.h"
#include "support/StoredTemplate.h"
#include "support/WidgetPaths.h"
#include "support/WidgetTestStart.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

namespace
{

// Serves both as the clicked tree node's text and as the expected heading. The dialog must report
// zone 3 for it, the number in the brackets.
const QString kDoor = QStringLiteral("[0003]  Door");
// The one prompt these tests expect when the lock does not reply, whether Get User, upload or
// download was pressed.
const QString kCable = kConnectLockText;
// The settings steps of the test zone: settings, clock, the clearing
// schedule packet and two schedules, one holiday, one GGM schedule.
constexpr std::size_t kSettingsExchanges = 7;

// Object names of the controls that must be disabled while an upload runs and enabled again after
// it. They are looked up with findChild and used unchecked, so renaming a widget means changing
// this list too.
const char *const kInputs[] = {
    "serverList",    "lockList",      "serverAllSelect",     "serverAllCancel",
    "lockAllSelect", "lockAllCancel", "uploadButton",        "downloadButton",
    "getUserButton", "deleteButton",  "updateFirmwareButton"};

// Keeps the order of the array, so comparisons also check the order in which the lock holds its
// users. An entry without a numeric "id" comes out as 0.
QList<int> ids(const QJsonArray &users)
{
    QList<int> out;
    for (const QJsonValue &user : users)
        out << user.toObject().value(QLatin1String("id")).toInt();
    return out;
}

} // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so each row
// gets its own database, prompter, transport and lock. Prompts are answered from a queue instead
// of by a person, which is why a test queues its answer before the click that raises the prompt.
class LockManagementDialogTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensWithTheZonesUsers();
    void getUserMarksTheDifferences_data();
    void getUserMarksTheDifferences();
    void getUserWithoutLock();
    void ggmNoteDecidesTheTick_data();
    void ggmNoteDecidesTheTick();
    void uploadSendsTickedUsersThenSettings();
    void uploadWithNothingTicked_data();
    void uploadWithNothingTicked();
    void uploadStopsAtTheFirstFailedUser();
    void uploadStopsAtASettingsStepWithoutReply();
    void uploadStopsAtAnUnansweredSchedule();
    void uploadShowsProgressWithInputsDisabled();
    void downloadChecks_data();
    void downloadChecks();
    void downloadStoresEachTickedUser();
    void deleteAsksNamingTheUsersAndNoSendsNothing();
    void treeCommandOpensTheDialogForTheClickedLock();

  private:
    void addUser(int id, int group, const char *first, const char *validtype, bool withTemplate);
    void exec(const QString &statement);
    // Starts the emulator holding the users (one template each) and the options.
    void startLock(const QList<int> &users, const std::vector<std::string> &options = {});
    QJsonObject lockState() const;
    std::unique_ptr<LockManagementDialog> openDialog();
    // The click is delivered synchronously: the button's slot, including a whole upload or
    // download, has finished when this returns. That is why results can be checked on the very
    // next line.
    static void click(LockManagementDialog &dialog, const char *name)
    {
        QTest::mouseClick(dialog.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    }
    // Looks for a line edit first and falls back to a label, so tests need not know which of the
    // two shows a value. The name must belong to one of them, since the label is used unchecked.
    static QString text(LockManagementDialog &dialog, const char *name)
    {
        if (auto *edit = dialog.findChild<QLineEdit *>(QLatin1String(name)))
            return edit->text();
        return dialog.findChild<QLabel *>(QLatin1String(name))->text();
    }
    // Texts pile up over the whole test until clear() is called, so a comparison covers earlier
    // clicks as well as the last one.
    QStringList prompts() { return m_prompter->get().texts(); }
    // The list is static, not part of m_transport. Tests that compare the count directly rely on
    // it being empty after init(); the others take the count beforehand and compare the
    // difference.
    static std::size_t calls() { return RealTransport::calls().size(); }

    std::unique_ptr<TestDatabase> m_db;
    std::optional<ScopedPrompter> m_prompter;
    std::optional<RealTransport> m_transport;
    std::optional<EmulatorLock> m_lock;
};

void LockManagementDialogTest::initTestCase()
{
    // Done once, before the first init() opens a database.
    OdbcSandbox::instance();
}

void LockManagementDialogTest::init()
{
    // If a check in init() fails, Qt Test skips the test function, so tests may use the members
    // without testing them for null.
    QVERIFY(startWidgetTest(m_prompter, m_db));
    m_transport.emplace();
    QVERIFY(m_transport->loaded());
    // Only creates the object; no emulator runs until startLock(). Tests that leave that call out
    // are the ones for a lock that does not reply.
    m_lock.emplace();
    // 1111 is the GGM and not on this lock; 1115, a second master user, is.
    addUser(1111, 1, "Gus", "1", true);
    addUser(1112, 4, "Ann", "1", true);
    // Bob is the user without a template, so the upload test can look at his card number while
    // Ann's record shows the template.
    addUser(1113, 4, "Bob", "2", false);
    addUser(1115, 1, "Cy", "1", true);
    // The rows with a user ID decide who is listed: 1112, 1113 and 1115 are in zone 3, while 1111
    // is only in zone 5 and so must not appear in the server list. The row with day code 13 is the
    // one expected back as the lock's single GGM schedule.
    exec(QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) values "
                        "(3, 4, 0, 4, 0, ''), (3, 4, 1112, 4, 0, ''), (3, 4, 1113, 4, 0, ''), "
                        "(3, 1, 0, 1, 0, ''), (3, 1, 1115, 1, 0, ''), (5, 1, 1111, 1, 0, ''), "
                        "(3, 4, 0, 4, 8, '08301745'), (3, 1, 0, 1, 13, '00002359')"));
    // The open time is 1 because the emulator starts with 2, which lets the upload tests tell
    // whether the settings packet arrived. The values 2, 4 and 5 each occur once, so a mix-up of
    // those fields would show.
    exec(QStringLiteral("insert into tZone (id, name, opentime, audio, lockout, reg_level, "
                        "match_level, multientry) values (3, 'Door', '1', '2', '1', '4', '5', "
                        "'1')"));
    exec(QStringLiteral("insert into tLock (zid, id, name) values (3, 3, 'Door')"));
    exec(QStringLiteral(
        "insert into tHoliday (id, name, start_date, end_date) values (1, 'New Year', '0101', "
        "'0102')"));
    // The dialog's constructor takes no argument and finds its zone through this process-wide
    // state, so it has to be set before any dialog is created.
    processState().tree.clicked = {true, kDoor, QStringLiteral("Tower"), QString()};
}

// Also runs after a failed test or a half-finished init(); resetting an empty member does nothing.
// The lock goes first and the transport after it, the reverse of their creation.
void LockManagementDialogTest::cleanup()
{
    m_lock.reset();
    m_transport.reset();
    m_db.reset();
    m_prompter.reset();
}

// A QVERIFY that fails in a helper returns from the helper only. The test is then marked as
// failed, but its remaining lines still run; the same holds for exec() and startLock().
void LockManagementDialogTest::addUser(int id, int group, const char *first, const char *validtype,
                                       bool withTemplate)
{
    ParamBuilder params;
    params.integer("id", id)
        .integer("g_id", group)
        .text("fname", QString::fromLatin1(first))
        .text("lname", QStringLiteral("Lee"))
        .text("validtype", QString::fromLatin1(validtype))
        .text("seculevel", QStringLiteral("3"))
        .text("cardnum", QStringLiteral("40123"));
    // Without a template the column is left out of the insert altogether instead of being given an
    // empty value.
    if (withTemplate)
        params.bytes("fpdata", oneStoredTemplate());
    QVERIFY(InsertRow("tUser", params.descriptors()));
}

void LockManagementDialogTest::exec(const QString &statement)
{
    QVERIFY2(m_db->raw().exec(statement), qPrintable(statement));
}

// The state file is the channel in both directions: the users are written here before the emulator
// starts, and lockState() reads the same path to see what the dialog changed.
void LockManagementDialogTest::startLock(const QList<int> &users,
                                         const std::vector<std::string> &options)
{
    QJsonArray held;
    // The first four bytes of the stored form are dropped and the rest is written as hex, so the
    // lock's copy is the template without that prefix.
    const QString finger = QString::fromLatin1(oneStoredTemplate().mid(4).toHex());
    for (int id : users)
        held.append(QJsonObject{
            {"id", id}, {"flags", "0x41"}, {"group", 4}, {"templates", QJsonArray{finger}}});
    QFile file(QString::fromStdString(m_lock->statePath()));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(QJsonDocument(QJsonObject{{"users", held}}).toJson()) > 0);
    // Flushes the buffered JSON to disk; without it the emulator could start on an empty or
    // partial file.
    file.close();
    QVERIFY(m_lock->start(options));
}

// Reads the file anew on each call, so the result is a snapshot and must be fetched again after
// another click. If the file can't be opened the object is empty and every key looks absent.
QJsonObject LockManagementDialogTest::lockState() const
{
    QFile file(QString::fromStdString(m_lock->statePath()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Uses show() instead of exec(), so the call returns at once and the test can drive the dialog.
// The clicked node must already be set, which init() does.
std::unique_ptr<LockManagementDialog> LockManagementDialogTest::openDialog()
{
    auto dialog = std::make_unique<LockManagementDialog>();
    dialog->show();
    return dialog;
}

void LockManagementDialogTest::opensWithTheZonesUsers()
{
    const auto dialog = openDialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Lock Management"));
    QVERIFY(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
    QCOMPARE(dialog->zone(), 3);
    QCOMPARE(text(*dialog, "zoneTitle"), kDoor);
    QCOMPARE(text(*dialog, "serverCount"), QStringLiteral("number of users : 3 "));
    // The placeholder, with its leading space, stands until Get User has read a valid clock from
    // the lock.
    QCOMPARE(text(*dialog, "lockTime"), QStringLiteral(" Lock Time"));
    QCOMPARE(dialog->palette().color(QPalette::Window), QColor(250, 250, 250));

    ReportList *server = dialog->serverList();
    QCOMPARE(columnTexts(*server, 0), (QStringList{"1112", "1113", "1115"}));
    QCOMPARE(columnTexts(*server, 1), (QStringList{"Ann Lee", "Bob Lee", "Cy Lee"}));
    // The group is shown with two digits: group 4 becomes "04" and group 1 becomes "01".
    QCOMPARE(columnTexts(*server, 2), (QStringList{"04", "04", "01"}));
    // The lock's list stays empty on opening; it is filled by Get User.
    QCOMPARE(dialog->lockList()->itemCount(), 0);
    // A width of 0 means that no exact width is expected. The lock list's status column uses it,
    // because its width depends on the font and is checked separately below.
    const struct {
        ReportList *list;
        QStringList titles;
        QList<int> widths;
    } lists[] = {{server, {"UserID", "Name", "Group", "Status"}, {70, 100, 48, 75}},
                 {dialog->lockList(), {"UserID", "Name", "Status"}, {70, 100, 0}}};
    for (const auto &l : lists) {
        QVERIFY(l.list->hasCheckBoxes());
        QVERIFY(l.list->fullRowSelect());
        QCOMPARE(l.list->fixedRowHeight(), 20);
        QCOMPARE(l.list->columnCount(), l.titles.size());
        for (int c = 0; c < l.titles.size(); ++c) {
            QCOMPARE(l.list->columnTitle(c), l.titles.at(c));
            if (l.widths.at(c) > 0)
                QCOMPARE(l.list->columnWidth(c), l.widths.at(c));
        }
    }
    // The lock's status column is wide enough for its longest text.
    ReportList *lock = dialog->lockList();
    QVERIFY(lock->columnWidth(2) >= 90);
    // Measured with the list's own font, so the check holds whatever font the platform supplies.
    // This text is the one a download writes for a user stored on both sides.
    QVERIFY(lock->columnWidth(2) > lock->fontMetrics().horizontalAdvance(
                                       QStringLiteral("Same ID exists. Not Downloaded.")));
}

// A tick marks a user that the other side lacks. With 1111, 1112 and 2222 on the lock, the server
// list leaves 1112 unticked and ticks 1113 and 1115, while the lock list ticks only 2222, the one
// ID the database doesn't know.
void LockManagementDialogTest::getUserMarksTheDifferences_data()
{
    QTest::addColumn<QList<int>>("lockUsers");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QList<bool>>("serverTicks"); // 1112, 1113, 1115
    QTest::addColumn<QStringList>("lockRows");
    QTest::addColumn<QList<bool>>("lockTicks");
    QTest::addColumn<bool>("timeShown");
    QTest::addColumn<QStringList>("lockNames"); // the database's, empty for an unknown ID
    QTest::newRow("empty lock") << QList<int>{} << QStringList{} << "number of users : 0 "
                                << QList<bool>{true, true, true} << QStringList{} << QList<bool>{}
                                << true << QStringList{};
    // The GGM held only by the lock stays unticked.
    QTest::newRow("both sides") << QList<int>{1111, 1112, 2222} << QStringList{}
                                << "number of users : 3 " << QList<bool>{false, true, true}
                                << QStringList{"1111", "1112", "2222"}
                                << QList<bool>{false, false, true} << true
                                << QStringList{"Gus Lee", "Ann Lee", ""};
    // The label shows the count the lock reports, not the number of rows: two users held and an
    // overstatement of 5 give 7, yet only the two real IDs may appear in the list.
    QTest::newRow("count above the IDs held")
        << QList<int>{1112, 2222} << QStringList{"--overstate-user-count", "5"}
        << "number of users : 7 " << QList<bool>{false, true, true} << QStringList{"1112", "2222"}
        << QList<bool>{false, true} << true << QStringList{"Ann Lee", ""};
    // An invalid clock must not spoil the rest: the users are still listed and compared, and only
    // the time label keeps its placeholder.
    QTest::newRow("clock not a moment")
        << QList<int>{1113} << QStringList{"--clock-unset"} << "number of users : 1 "
        << QList<bool>{true, false, true} << QStringList{"1113"} << QList<bool>{false} << false
        << QStringList{"Bob Lee"};
}

void LockManagementDialogTest::getUserMarksTheDifferences()
{
    QFETCH(QList<int>, lockUsers);
    QFETCH(QStringList, options);
    QFETCH(bool, timeShown);
    std::vector<std::string> switches;
    for (const QString &option : options)
        switches.push_back(option.toStdString());
    startLock(lockUsers, switches);
    const auto dialog = openDialog();
    // Get User has to wipe old results; the comparison of column 3 with three empty texts below
    // would catch this leftover.
    dialog->serverList()->setText(0, 3, QStringLiteral("FAIL")); // an earlier outcome
    click(*dialog, "getUserButton");

    QTEST(text(*dialog, "lockCount"), "count");
    QTEST(rowTicks(*dialog->serverList()), "serverTicks");
    QTEST(columnTexts(*dialog->lockList(), 0), "lockRows");
    QTEST(columnTexts(*dialog->lockList(), 1), "lockNames");
    QTEST(rowTicks(*dialog->lockList()), "lockTicks");
    QCOMPARE(columnTexts(*dialog->serverList(), 3), (QStringList{"", "", ""}));
    // Only the shape is checked, as the time itself differs from run to run.
    const QRegularExpression moment(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    QCOMPARE(moment.match(text(*dialog, "lockTime")).hasMatch(), timeShown);
    if (!timeShown)
        QCOMPARE(text(*dialog, "lockTime"), QStringLiteral(" Lock Time"));
    // Holds for every row, so neither an overstated count nor an unset clock may raise a prompt.
    QCOMPARE(prompts(), QStringList{});
}

// No emulator is started, so the request gets no reply. Exactly one prompt may follow, and list
// and time label must stay as they were on opening.
void LockManagementDialogTest::getUserWithoutLock()
{
    const auto dialog = openDialog();
    click(*dialog, "getUserButton");
    QCOMPARE(prompts(), QStringList{kCable});
    QCOMPARE(dialog->lockList()->itemCount(), 0);
    QCOMPARE(text(*dialog, "lockTime"), QStringLiteral(" Lock Time"));
}

void LockManagementDialogTest::ggmNoteDecidesTheTick_data()
{
    // How the GGM row (the last) is ticked: a click on its name, on its box,
    // the space bar on it, or "All Select".
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("answerOk");
    QTest::addColumn<QList<bool>>("ticked");
    QTest::newRow("row click, OK") << "row" << true << QList<bool>{false, false, true};
    QTest::newRow("row click, Cancel") << "row" << false << QList<bool>{false, false, false};
    QTest::newRow("box click, OK") << "box" << true << QList<bool>{false, false, true};
    QTest::newRow("box click, Cancel") << "box" << false << QList<bool>{false, false, false};
    QTest::newRow("space bar, OK") << "space" << true << QList<bool>{false, false, true};
    QTest::newRow("space bar, Cancel") << "space" << false << QList<bool>{false, false, false};
    QTest::newRow("All Select, OK") << "all" << true << QList<bool>{true, true, true};
    // Cancel takes back only the GGM row; the two ordinary users ticked by the same button keep
    // their ticks.
    QTest::newRow("All Select, Cancel") << "all" << false << QList<bool>{true, true, false};
}

void LockManagementDialogTest::ggmNoteDecidesTheTick()
{
    QFETCH(QString, how);
    QFETCH(bool, answerOk);
    const auto dialog = openDialog();
    // The row and check box positions used below are only dependable once the window has been laid
    // out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Must be queued before the click or key press, because the note is raised and answered while
    // that input is still being handled.
    m_prompter->get().queueAnswer(answerOk ? PromptAnswer::Ok : PromptAnswer::Cancel);
    ReportList *server = dialog->serverList();
    // Row 2 is user 1115, the only listed user in group 1.
    const QModelIndex ggm = server->model()->index(2, 0);
    if (how == QLatin1String("all")) {
        click(*dialog, "serverAllSelect");
    } else if (how == QLatin1String("space")) {
        // The space bar acts on the current item of the focused view, so both have to be set
        // first.
        server->setFocus();
        server->setCurrentIndex(ggm);
        QTest::keyClick(server, Qt::Key_Space);
    } else if (how == QLatin1String("box")) {
        QStyleOptionViewItem option;
        option.initFrom(server);
        option.rect = server->visualRect(ggm);
        // The style needs to know that the item has a check box and text; otherwise it would not
        // give the box the place it has in the drawn row.
        option.features =
            QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        const QRect box =
            server->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, server);
        // The rectangle is in viewport coordinates, so the click goes to the viewport and not to
        // the list widget itself.
        QTest::mouseClick(server->viewport(), Qt::LeftButton, {}, box.center());
    } else {
        // A click on a user of another group asks nothing.
        for (int row : {0, 2}) {
            const QRect name = server->visualRect(server->model()->index(row, 1));
            QTest::mouseClick(server->viewport(), Qt::LeftButton, {}, name.center());
        }
        // The click on the name alone ticked row 0. It is unticked again so that the expected
        // ticks are the same as for the box and the space bar.
        QVERIFY(server->isChecked(0));
        server->setChecked(0, false);
    }
    QTEST(rowTicks(*server), "ticked");
    // Exactly one note for each way of ticking. This catches a click that asks twice, and in the
    // "row" case also a note wrongly raised for row 0.
    QCOMPARE(prompts(), QStringList{kGgmNoteText});
}

void LockManagementDialogTest::uploadSendsTickedUsersThenSettings()
{
    startLock({});
    const auto dialog = openDialog();
    dialog->serverList()->setChecked(0, true);
    dialog->serverList()->setChecked(1, true);
    click(*dialog, "uploadButton");

    QCOMPARE(columnTexts(*dialog->serverList(), 3), (QStringList{"SUCCESS", "SUCCESS", ""}));
    QCOMPARE(prompts(), QStringList{});
    // One exchange for each user plus the settings steps: 2 + 7 = 9.
    QCOMPARE(calls(), 2 + kSettingsExchanges);
    const QJsonObject state = lockState();
    const QJsonArray users = state.value(QLatin1String("users")).toArray();
    QCOMPARE(ids(users), (QList<int>{1112, 1113}));
    // Ann's record shows that a fingerprint template gets through, Bob's that a card number does.
    QCOMPARE(users.at(0).toObject().value(QLatin1String("templates")).toArray().size(), 1);
    QCOMPARE(users.at(1).toObject().value(QLatin1String("card")).toString(),
             QStringLiteral("40123"));
    QCOMPARE(state.value(QLatin1String("settings")).toObject(), (QJsonObject{{"openTime", 1},
                                                                             {"audio", 2},
                                                                             {"lockout", 1},
                                                                             {"regLevel", 4},
                                                                             {"matchLevel", 5},
                                                                             {"multiEntry", 1}}));
    QCOMPARE(state.value(QLatin1String("zoneSchedules")).toArray().size(), 2);
    QCOMPARE(state.value(QLatin1String("holidays")).toArray().size(), 1);
    const QJsonArray ggm = state.value(QLatin1String("ggmSchedules")).toArray();
    QCOMPARE(ggm.size(), 1);
    QCOMPARE(ggm.at(0).toObject().value(QLatin1String("dayCode")).toInt(), 13);
}

// With no user ticked the upload offers to send the settings alone. OK gives the seven settings
// exchanges, Cancel must give none at all.
void LockManagementDialogTest::uploadWithNothingTicked_data()
{
    QTest::addColumn<bool>("answerOk");
    QTest::addColumn<std::size_t>("exchanges");
    QTest::newRow("OK") << true << kSettingsExchanges;
    QTest::newRow("Cancel") << false << std::size_t(0);
}

void LockManagementDialogTest::uploadWithNothingTicked()
{
    QFETCH(bool, answerOk);
    startLock({});
    const auto dialog = openDialog();
    m_prompter->get().queueAnswer(answerOk ? PromptAnswer::Ok : PromptAnswer::Cancel);
    click(*dialog, "uploadButton");
    QCOMPARE(prompts(), QStringList{kSettingsOnlyText});
    QCOMPARE(m_prompter->get().prompts().at(0).buttons, PromptButtons::OkCancel);
    QTEST(calls(), "exchanges");
    // The holiday comes late in the settings, so finding it in the lock's own state shows that
    // they really arrived there and were not just counted as calls.
    QCOMPARE(lockState().value(QLatin1String("holidays")).toArray().size(), answerOk ? 1 : 0);
    QCOMPARE(lockState().value(QLatin1String("users")).toArray().size(), 0);
}

void LockManagementDialogTest::uploadStopsAtTheFirstFailedUser()
{
    // The lock answers one exchange and then no more: Ann gets through, Bob fails, and Cy must not
    // be tried.
    startLock({}, {"--fail-after", "1"});
    const auto dialog = openDialog();
    m_prompter->get().queueAnswer(PromptAnswer::Ok); // the GGM note
    click(*dialog, "serverAllSelect");
    click(*dialog, "uploadButton");

    // A failed user gets no status text; the failure is told by the prompt alone.
    QCOMPARE(columnTexts(*dialog->serverList(), 3), (QStringList{"SUCCESS", "", ""}));
    QCOMPARE(prompts(), (QStringList{kGgmNoteText, kCable}));
    // One successful call and one failed call. A third would mean that the upload went on to the
    // next user or to the settings.
    QCOMPARE(calls(), std::size_t(2));
    const QJsonObject state = lockState();
    QCOMPARE(ids(state.value(QLatin1String("users")).toArray()), QList<int>{1112});
    QCOMPARE(state.value(QLatin1String("holidays")).toArray().size(), 0);
    // 2 is the emulator's starting value; the zone's own value is 1, so the settings packet was
    // never sent.
    QCOMPARE(state.value(QLatin1String("settings")).toObject().value(QLatin1String("openTime")),
             QJsonValue(2));
}

void LockManagementDialogTest::uploadStopsAtASettingsStepWithoutReply()
{
    startLock({}, {"--fail-after", "2"}); // the user and the settings, then no more
    const auto dialog = openDialog();
    dialog->serverList()->setChecked(0, true);
    click(*dialog, "uploadButton");

    QCOMPARE(columnTexts(*dialog->serverList(), 3), (QStringList{"SUCCESS", "", ""}));
    QCOMPARE(prompts(), QStringList{kCable});
    QCOMPARE(calls(), std::size_t(3)); // the refused clock ends it
    const QJsonObject state = lockState();
    // The zone's value 1 has replaced the emulator's 2. Settings sent before the failure stay on
    // the lock; nothing is rolled back.
    QCOMPARE(state.value(QLatin1String("settings")).toObject().value(QLatin1String("openTime")),
             QJsonValue(1));
    QCOMPARE(state.value(QLatin1String("zoneSchedules")).toArray().size(), 0);
    QCOMPARE(state.value(QLatin1String("holidays")).toArray().size(), 0);
}

// Waits the channel's 8000 ms and the library's read wait: the lock never
// answers the clearing schedule packet. The upload ends there instead of
// timing out on every later packet, and Get User works right after it.
void LockManagementDialogTest::uploadStopsAtAnUnansweredSchedule()
{
    startLock({}, {"--never-answer", "0x2F"});
    const auto dialog = openDialog();
    dialog->serverList()->setChecked(0, true);
    // A steady clock, so that a change of the system time during the long wait can't upset the
    // limits.
    const auto started = std::chrono::steady_clock::now();
    click(*dialog, "uploadButton");
    const auto ended = std::chrono::steady_clock::now();

    // One 8-second time-out plus the read wait fits in 12 seconds, whereas two time-outs would
    // already take 16.
    QVERIFY(ended - started < std::chrono::seconds(12)); // one time-out, not one per packet
    QCOMPARE(columnTexts(*dialog->serverList(), 3), (QStringList{"SUCCESS", "", ""}));
    // The channel reports its time-out first, under its own caption, and the dialog then adds its
    // usual message.
    QCOMPARE(prompts(), (QStringList{kLockTimeoutText, kCable}));
    QCOMPARE(m_prompter->get().prompts().at(0).caption, kDirectCaption);
    const QJsonObject state = lockState();
    QCOMPARE(state.value(QLatin1String("holidays")).toArray().size(), 0);
    QCOMPARE(state.value(QLatin1String("ggmSchedules")).toArray().size(), 0);

    click(*dialog, "getUserButton");
    QVERIFY(std::chrono::steady_clock::now() - ended < std::chrono::seconds(15));
    // The user sent before the time-out is still on the lock, and the reply is read correctly
    // although the previous exchange was left without one.
    QCOMPARE(columnTexts(*dialog->lockList(), 0), QStringList{QStringLiteral("1112")});
    // The same two prompts as before the second click, so Get User added none.
    QCOMPARE(prompts(), (QStringList{kLockTimeoutText, kCable}));
}

void LockManagementDialogTest::uploadShowsProgressWithInputsDisabled()
{
    startLock({});
    const auto dialog = openDialog();
    dialog->serverList()->setChecked(0, true);
    dialog->serverList()->setChecked(2, true);
    QStringList seen;
    // The dialog emits this signal from inside the upload, while click() below has not yet
    // returned, so the lambda sees the controls in the middle of the work.
    connect(dialog.get(), &LockManagementDialog::progressed, this, [&](int done, int total) {
        auto *bar = dialog->findChild<QProgressBar *>(QStringLiteral("progress"));
        seen << QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(bar->text());
        for (const char *name : kInputs)
            QVERIFY2(!dialog->findChild<QWidget *>(QLatin1String(name))->isEnabled(), name);
        // Both ways of closing are tried during the upload, and the dialog must refuse them, since
        // it is still working with its lists.
        dialog->close();
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
    });
    click(*dialog, "uploadButton");
    // The line is clear once the upload has ended.
    auto *bar = dialog->findChild<QProgressBar *>(QStringLiteral("progress"));
    QCOMPARE(bar->text(), QString());
    QCOMPARE(bar->value(), bar->minimum());

    // Users are numbered among the ticked ones, not by row: rows 0 and 2 count as 1 and 2. The
    // settings count five steps for seven exchanges, which fits the clearing packet and its two
    // schedules being a single step.
    QCOMPARE(seen, (QStringList{"1/2 User 1 of 2", "2/2 User 2 of 2", "1/5 Lock settings 1 of 5",
                                "2/5 Lock settings 2 of 5", "3/5 Lock settings 3 of 5",
                                "4/5 Lock settings 4 of 5", "5/5 Lock settings 5 of 5"}));
    QCOMPARE(columnTexts(*dialog->serverList(), 3), (QStringList{"SUCCESS", "", "SUCCESS"}));
    QCOMPARE(dialog->serverList()->currentRow(), 2); // the last row sent
    for (const char *name : kInputs)
        QVERIFY2(dialog->findChild<QWidget *>(QLatin1String(name))->isEnabled(), name);
    // Closing works again now, so the refusal above lasted only as long as the upload.
    dialog->close();
    QVERIFY(!dialog->isVisible());
}

// The rows follow the order of the checks: first whether the lock replies, then whether Get User
// has been done, then whether anything is ticked. Each row passes the checks before its own.
void LockManagementDialogTest::downloadChecks_data()
{
    QTest::addColumn<bool>("lockRuns");
    QTest::addColumn<bool>("getUserFirst");
    QTest::addColumn<QString>("message");
    QTest::newRow("no lock") << false << false << kCable;
    QTest::newRow("before Get User") << true << false << kSelectGetUserText;
    QTest::newRow("nothing ticked") << true << true << kNoUserSelectedText;
}

void LockManagementDialogTest::downloadChecks()
{
    QFETCH(bool, lockRuns);
    QFETCH(bool, getUserFirst);
    QFETCH(QString, message);
    if (lockRuns)
        startLock({2222});
    const auto dialog = openDialog();
    if (getUserFirst) {
        click(*dialog, "getUserButton");
        // Get User ticks 2222 by itself because the database doesn't know it, so the tick has to
        // be removed to reach the last message.
        click(*dialog, "lockAllCancel");
    }
    // Get User has made calls of its own, so only the difference counts.
    const std::size_t before = calls();
    click(*dialog, "downloadButton");
    QCOMPARE(prompts(), QStringList{message});
    QCOMPARE(calls() - before, std::size_t(1)); // the cable check only
}

void LockManagementDialogTest::downloadStoresEachTickedUser()
{
    startLock({1112, 2222, 3333, 4444});
    const auto dialog = openDialog();
    click(*dialog, "getUserButton");
    ReportList *lock = dialog->lockList();
    // 1112 is in the database and therefore unticked; the other three are unknown there and
    // ticked.
    QCOMPARE(rowTicks(*lock), (QList<bool>{false, true, true, true}));
    lock->setChecked(0, true); // stored on both sides with one template
    // The lock loses 3333 behind the list's back: its record reply is short.
    beginLockRequest(LockCommand::DeleteUser);
    // The user ID goes into the request as a little-endian 32-bit number right after the first
    // byte. The call bypasses the dialog, whose list therefore still shows 3333 with a tick.
    lockbytes::putLe32(RequestArea().data() + 1, 3333);
    QVERIFY(SendLockCommand() > 0);

    // The server list is read anew after the download: a name changed in the
    // database meanwhile shows.
    exec(QStringLiteral("update tUser set fname = 'Anna' where id = 1112"));
    click(*dialog, "downloadButton");
    // Unlike an upload, a download goes on past a failed user: 3333 is left without a status and
    // 4444 is still stored. No prompt is raised for it either.
    QCOMPARE(columnTexts(*lock, 2),
             (QStringList{"Same ID exists. Not Downloaded.", "SUCCESS", "", "SUCCESS"}));
    QCOMPARE(prompts(), QStringList{});
    // IDs above 2000 leave out the users added by init(). The new rows get group 0, not the group
    // 4 held by the lock, and 3333 must have left no row behind.
    QCOMPARE(m_db->raw().rows(QStringLiteral("select id, g_id, validtype, length(fpdata) from "
                                             "tUser where id > 2000 order by id")),
             (QStringList{"2222|0|1|804", "4444|0|1|804"}));
    QCOMPARE(columnTexts(*dialog->serverList(), 1), (QStringList{"Anna Lee", "Bob Lee", "Cy Lee"}));
    QCOMPARE(dialog->findChild<QProgressBar *>(QStringLiteral("progress"))->text(), QString());
}

void LockManagementDialogTest::deleteAsksNamingTheUsersAndNoSendsNothing()
{
    startLock({1112, 2222, 3333});
    const auto dialog = openDialog();
    click(*dialog, "getUserButton");
    const std::size_t before = calls();
    // Names the ticked users only. 1112 is also in the database, so Get User left it unticked and
    // it must survive the deletion.
    const QString question = QStringLiteral("Delete the 2 users 2222, 3333 from the lock?");
    m_prompter->get().queueAnswer(PromptAnswer::No);
    click(*dialog, "deleteButton");
    QCOMPARE(prompts(), QStringList{question});
    QCOMPARE(columnTexts(*dialog->lockList(), 2), (QStringList{"", "", ""}));
    // After No not a single exchange may happen, not even a check of the cable.
    QCOMPARE(calls(), before);
    QCOMPARE(ids(lockState().value(QLatin1String("users")).toArray()),
             (QList<int>{1112, 2222, 3333}));

    // Drops the first question, so that the comparison after the second click sees only the new
    // one.
    m_prompter->get().clear();
    m_prompter->get().queueAnswer(PromptAnswer::Yes);
    click(*dialog, "deleteButton");
    QCOMPARE(columnTexts(*dialog->lockList(), 2), (QStringList{"", "DELETE", "DELETE"}));
    // Deleted users keep their rows, marked "DELETE"; the list is not read again from the lock.
    QCOMPARE(columnTexts(*dialog->lockList(), 0), (QStringList{"1112", "2222", "3333"}));
    QCOMPARE(prompts(), QStringList{question});
    // One exchange for each deleted user, counted from before the first click.
    QCOMPARE(calls() - before, std::size_t(2));
    QCOMPARE(ids(lockState().value(QLatin1String("users")).toArray()), QList<int>{1112});

    // Nothing ticked: nothing is sent.
    click(*dialog, "lockAllCancel");
    click(*dialog, "deleteButton");
    QCOMPARE(calls() - before, std::size_t(2));
}

void LockManagementDialogTest::treeCommandOpensTheDialogForTheClickedLock()
{
    CMainFrame frame;
    FrameTreeSink sink(frame);
    QString opened;
    // RunTreeCommand blocks while the modal dialog is open, so the check has to be queued
    // beforehand; it then runs in the dialog's own event loop.
    QTimer::singleShot(0, &frame, [&opened] {
        // If some other window, or none, is modal at that moment, the text stays empty and the
        // comparison at the end fails.
        if (auto *dialog =
                qobject_cast<LockManagementDialog *>(QApplication::activeModalWidget())) {
            opened = QStringLiteral("%1 %2 %3")
                         .arg(dialog->windowTitle())
                         .arg(dialog->zone())
                         .arg(dialog->serverList()->itemCount());
            // Ends the dialog's event loop, which lets RunTreeCommand return.
            dialog->reject();
        }
    });
    QVERIFY(RunTreeCommand(TreeCommand::LockManagement, sink));
    // The title, then zone 3 and its three users: the dialog took its zone from the clicked node.
    QCOMPARE(opened, QStringLiteral("Lock Management 3 3"));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(LockManagementDialogTest)
#include "LockManagementDialogTest.moc"
