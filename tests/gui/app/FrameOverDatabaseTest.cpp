// The real main frame over a real database: the first run on an empty
// database, and a database that goes away in the middle of a session.

#include "core/app/ProcessState.h"
#include "core/db/DbLoss.h"
#include "gui/app/CMainFrame.h"
#include "gui/tree/CLeftView.h"
#include "support/FilePermissionsRespected.h"
#include "support/OdbcSandbox.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>
#include <optional>

// Starts the main frame over a test database and compares what the tree, the right-hand view and
// the message prompter show. A case picks its back end with startOn(), then createFrame()
// connects, takes away the edit rights and calls OnCreate(), which runs the start-up dialogs
// before it returns. Because those dialogs block the caller, FirstRunAnswers serves them from a
// timer inside their own event loops. The rows, the process state and the prompter are shared by
// frame and test, so init() and cleanup() renew them around each case. The declaration lets a
// TestBackend be a column of test data.
Q_DECLARE_METATYPE(TestBackend)

namespace
{

// The tree's labels, depth first, children indented by two spaces.
QStringList treeLabels(const QTreeWidget &tree)
{
    QStringList labels;
    // A std::function, because the lambda has to call itself by name. Each level adds two spaces:
    // the root is "Tower", its child "  Holidays", a group below that "    [01]  GGM".
    const std::function<void(const QTreeWidgetItem *, const QString &)> walk =
        [&](const QTreeWidgetItem *item, const QString &indent) {
            labels.append(indent + item->text(0));
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), indent + QStringLiteral("  "));
        };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), QString());
    return labels;
}

// Leading spaces come from treeLabels(); the two spaces after "[00]" belong to the label itself.
const QStringList kFirstRunTree{QStringLiteral("Tower"), QStringLiteral("  Holidays"),
                                QStringLiteral("  User & Group Management"),
                                QStringLiteral("    [00]  Unassigned"),
                                QStringLiteral("    [01]  GGM")};

// Answers the first run's dialogs as they open: the facility "Tower", then
// the first master user "Ada"; at a later start the logon with the
// facility's password. Records which dialogs it served, and whether the
// frame behind the logon already had its panes.
class FirstRunAnswers : public QObject
{
  public:
    // Must exist before the call that opens the dialogs, since that call returns only after they
    // are closed. The timer keeps firing in a dialog's nested event loop, and polling ends with
    // this object.
    FirstRunAnswers()
    {
        connect(&m_poll, &QTimer::timeout, this, &FirstRunAnswers::serve);
        m_poll.start(10);
    }
    QStringList served;
    bool panesBehindLogon = false;

  private:
    void serve()
    {
        // With no modal dialog up, or one not yet visible, nothing is done and the next tick, 10
        // ms later, looks again.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        const QString name = dialog->objectName();
        if (name == QLatin1String("facilityDialog")) {
            fill(dialog, "facilityNameEdit", QStringLiteral("Tower"));
            fill(dialog, "passwordEdit", QStringLiteral("secret"));
            fill(dialog, "confirmEdit", QStringLiteral("secret"));
        } else if (name == QLatin1String("userDialog")) {
            fill(dialog, "firstNameEdit", QStringLiteral("Ada"));
        } else if (name == QLatin1String("logonDialog")) {
            // Looked up while the logon is still open, because afterwards the frame gets its panes
            // and the answer would be lost. Either the client area or a status bar counts as a
            // pane.
            const QWidget *frame = dialog->parentWidget();
            panesBehindLogon = frame->findChild<QWidget *>(QStringLiteral("client")) ||
                               frame->findChild<QStatusBar *>();
            fill(dialog, "passwordEdit", QStringLiteral("secret"));
        } else {
            // Any other dialog is left alone and not recorded.
            return;
        }
        // Noted before the click, so a dialog that refuses its input is listed too.
        served.append(name);
        dialog->findChild<QAbstractButton *>(QStringLiteral("okButton"))->click();
        if (dialog->isVisible())
            dialog->done(QDialog::Rejected); // a message kept it open: fail, not hang
    }
    static void fill(QDialog *dialog, const char *edit, const QString &text)
    {
        dialog->findChild<QLineEdit *>(QString::fromLatin1(edit))->setText(text);
    }

    QTimer m_poll;
};

} // namespace

class FrameOverDatabaseTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstRunShowsTheNewFacilityLikeTheSecondStart_data();
    void firstRunShowsTheNewFacilityLikeTheSecondStart();
    void aLostServerIsToldOnceAndNoViewShowsAnEmptyFacility();
    void aReadOnlyFileAtTheFirstRunIsToldAndTheTreeSaysSo();
    void aLaterStartLogsOnBeforeBuildingThePanes();
    void f1OpensTheAboutBox();

  private:
    bool startOn(TestBackend backend);
    void createFrame();
    QStringList shownMessages();

    // Holds the user's settings for the whole run, so the frame does not read or write those of
    // the person running the tests.
    QTemporaryDir m_settings;
    std::optional<ScopedPrompter> m_prompter;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<CMainFrame> m_frame;
};

void FrameOverDatabaseTest::initTestCase()
{
    OdbcSandbox::instance();
    QVERIFY(m_settings.isValid());
    // Has to come before the first QSettings object, since existing ones keep their old path.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
}

// Opens no database: each case chooses its own back end. The process state is global and would
// otherwise carry rights and logon from one case to the next.
void FrameOverDatabaseTest::init()
{
    resetProcessState();
    m_prompter.emplace();
}

// From the user to the used: the frame works on the database, and both may still need the prompter
// while they go.
void FrameOverDatabaseTest::cleanup()
{
    m_frame.reset();
    m_db.reset();
    m_prompter.reset();
}

// False means either that the back end is not available, with the reason logged, or that its
// database did not get ready. The caller decides what that is worth: PostgreSQL cases skip, SQLite
// cases fail.
bool FrameOverDatabaseTest::startOn(TestBackend backend)
{
    QString reason;
    if (!TestDatabase::available(backend, &reason)) {
        qInfo("%s", qPrintable(reason));
        return false;
    }
    m_db = std::make_unique<TestDatabase>(backend);
    return m_db->ready();
}

// As start-up leaves it: connected, no rights until the sequence gives them.
void FrameOverDatabaseTest::createFrame()
{
    // A failed check ends this helper alone, not the test that called it.
    QVERIFY2(m_db->connect(), qPrintable(m_db->error()));
    processState().editRights = 0;
    // Lives until the end of this function, so dialogs opened later in a test are not answered by
    // it.
    FirstRunAnswers answers;
    m_frame = std::make_unique<CMainFrame>();
    QCOMPARE(m_frame->OnCreate(), 0);
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
}

QStringList FrameOverDatabaseTest::shownMessages()
{
    QStringList texts;
    // Only the first line of each text is kept, after caption and tab, because the lines below it
    // can hold a reason that varies.
    for (const Prompt &prompt : m_prompter->get().prompts())
        texts.append(prompt.caption + QLatin1Char('\t') +
                     prompt.text.section(QLatin1Char('\n'), 0, 0));
    return texts;
}

void FrameOverDatabaseTest::firstRunShowsTheNewFacilityLikeTheSecondStart_data()
{
    QTest::addColumn<TestBackend>("backend");
    QTest::newRow("SQLite") << TestBackend::SQLite;
    QTest::newRow("PostgreSQL") << TestBackend::PostgreSQL;
}

void FrameOverDatabaseTest::firstRunShowsTheNewFacilityLikeTheSecondStart()
{
    QFETCH(TestBackend, backend);
    if (!startOn(backend))
        QSKIP("back end not available in this process");
    createFrame();
    QCOMPARE(treeLabels(*m_frame->leftView()), kFirstRunTree);
    // One row exactly: the master user "Ada" entered by FirstRunAnswers.
    QCOMPARE(m_db->rowCount(QStringLiteral("tUser where g_id = 1")), 1);
    QVERIFY(shownMessages().isEmpty());

    // What a second start builds from the same rows.
    CLeftView second;
    // Reads the rows without the first frame's help, so a difference would mean that the first run
    // left its own tree out of date.
    second.RefreshTree();
    QCOMPARE(treeLabels(second), kFirstRunTree);
}

void FrameOverDatabaseTest::aLostServerIsToldOnceAndNoViewShowsAnEmptyFacility()
{
    if (!startOn(TestBackend::PostgreSQL))
        QSKIP("PostgreSQL not available in this process");
    createFrame();
    // Cuts the connection behind the program's back; the frame is not told and has to find out
    // when it next uses the database.
    QVERIFY(m_db->terminateProgramSession());

    m_frame->ShowUsersView();
    // Waits in the event loop, as the message need not appear before ShowUsersView() returns.
    QTRY_COMPARE(m_prompter->get().prompts().size(), 1);
    QCOMPARE(shownMessages(),
             QStringList{QStringLiteral("Vigilo\tThe database can no longer be used:")});
    QVERIFY(!DatabaseLostReason().empty());
    QVERIFY(m_prompter->get().prompts().first().text.contains(
        QString::fromStdString(DatabaseLostReason())));
    QTRY_COMPARE(m_frame->rightView()->objectName(), QStringLiteral("unavailableView"));
    QCOMPARE(treeLabels(*m_frame->leftView()),
             QStringList{QStringLiteral("Database not available")});

    // Later views and rebuilds say the same, without a second message.
    m_frame->ShowGroupsView();
    m_frame->ShowFacilityView();
    m_frame->leftView()->RefreshTree();
    // Gives a queued second message the chance to appear before the count below.
    QCoreApplication::processEvents();
    QCOMPARE(m_frame->rightView()->objectName(), QStringLiteral("unavailableView"));
    QCOMPARE(treeLabels(*m_frame->leftView()),
             QStringList{QStringLiteral("Database not available")});
    QCOMPARE(m_prompter->get().prompts().size(), 1);
}

void FrameOverDatabaseTest::aReadOnlyFileAtTheFirstRunIsToldAndTheTreeSaysSo()
{
    QVERIFY(startOn(TestBackend::SQLite));
    // Read-only before the connection is made. Connecting must still succeed, as createFrame()
    // checks it.
    QVERIFY(QFile::setPermissions(m_db->sqlitePath(), QFile::ReadOwner | QFile::ReadGroup));
    const FilePermissionsRespected respected;
    createFrame();
    QTRY_COMPARE(m_prompter->get().prompts().size(), 1);
    QCOMPARE(shownMessages(),
             QStringList{QStringLiteral("Vigilo\tThe database can no longer be used:")});
    QTRY_COMPARE(m_frame->rightView()->objectName(), QStringLiteral("unavailableView"));
    QCOMPARE(treeLabels(*m_frame->leftView()),
             QStringList{QStringLiteral("Database not available")});
    // Done here rather than in cleanup(), so that the connection closes while `respected` is still
    // in scope.
    m_db->disconnect();
}

void FrameOverDatabaseTest::aLaterStartLogsOnBeforeBuildingThePanes()
{
    QVERIFY(startOn(TestBackend::SQLite));
    createFrame();
    // Gone before the next frame is built; a plain assignment would construct the new one while
    // the old one still existed. The rows stay in the database, while rights and logon are put
    // back to those of a new process.
    m_frame.reset();
    processState().editRights = 0;
    processState().loggedOn = false;

    // Not createFrame() again: the connection is still open, and the answers are needed for the
    // checks below.
    FirstRunAnswers answers;
    m_frame = std::make_unique<CMainFrame>();
    QCOMPARE(m_frame->OnCreate(), 0);
    // Neither the facility nor the user dialog may return once their rows exist.
    QCOMPARE(answers.served, QStringList{QStringLiteral("logonDialog")});
    QVERIFY(!answers.panesBehindLogon);
    QVERIFY(processState().loggedOn);
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    QCOMPARE(treeLabels(*m_frame->leftView()), kFirstRunTree);
    QCOMPARE(m_frame->rightView()->objectName(), QStringLiteral("facilityView"));
    QVERIFY(m_frame->findChild<QWidget *>(QStringLiteral("bannerBar")));
    QVERIFY(shownMessages().isEmpty());
}

void FrameOverDatabaseTest::f1OpensTheAboutBox()
{
    QVERIFY(startOn(TestBackend::SQLite));
    createFrame();
    QString title;
    QStringList lines;
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
    // Queued before the key press, because keyClick() returns only after the modal box has closed;
    // the timer fires inside the box's event loop. If no box opened, the title stays empty and the
    // comparison below fails.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        // Read through the "text" property, so the label's exact class does not matter.
        for (const char *name : {"aboutVersion", "aboutPurpose"})
            if (auto *label = dialog->findChild<QWidget *>(QString::fromLatin1(name)))
                lines.append(label->property("text").toString());
        dialog->findChild<QAbstractButton *>(QStringLiteral("okButton"))->click();
    });
    QTest::keyClick(m_frame.get(), Qt::Key_F1);
    QCOMPARE(title, QStringLiteral("About Vigilo"));
    // value() gives an empty string when no line was collected, where an index would be out of
    // range.
    QCOMPARE(lines.value(0), QStringLiteral("Vigilo Version 1.0"));
    QCOMPARE(lines.size(), 2);
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(FrameOverDatabaseTest)
#include "FrameOverDatabaseTest.moc"
