// Start-up and shut-down of the real program, one process per case.

#include "ProgramSandbox.h"

#include <QFileInfo>
#include <QSettings>
#include <QTest>

namespace
{
// Each case builds a ProgramSandbox, fills it with a database, a transport library and a script of
// dialog answers, and only then starts the program as a child process. The result is read from
// outside: exit status and code, the prompt log, the list of dialogs served and the line in kShown
// on standard error. Cases that expect the program to end by itself use run(), mostly with kQuit.
// Cases that need it alive use prepare() and start(), poll the sandbox's logs until the wanted
// state is reached, and end the program with terminate().
const QString kShown = QStringLiteral("vigilo: main window shown");
const QString kQuit = QStringLiteral("VIGILO_QUIT_AFTER_SHOW=1");
// Upper and lower case are mixed so that toLower() gives a different password for the refused
// logon. It must stay above kFirstRun, which uses it: objects at namespace scope in one file are
// initialised in the order of their definition.
const QString kPassword = QStringLiteral("ABCDEFGHIJklmnop1234"); // 20 characters
// What a first start on an empty database answers: the facility dialog,
// then the user dialog that adds the first master user.
const QStringList kFirstRun{DialogSteps::createFacility(QStringLiteral("Tower"), kPassword),
                            QStringLiteral("userDialog\tfirstNameEdit=Ada\tokButton")};
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test itself: it supplies the rows for the slot of the same name.
class StartupProcessTest : public QObject
{
    Q_OBJECT
  private slots:
    void startsOrSaysWhy_data();
    void startsOrSaysWhy();
    void firstStartRegistersTheDataSource();
    void secondCopyExitsAtOnceTouchingNothing();
    void firstStartCreatesTheFacilityAndLaterStartsLogOn();
    void sigtermEndsTheProgramWhileTheFirstMasterUserIsAsked();
};

void StartupProcessTest::startsOrSaysWhy_data()
{
    // QFETCH looks columns up by name and type, so a change here has to be repeated in
    // startsOrSaysWhy().
    QTest::addColumn<ProgramSandbox::Database>("database");
    QTest::addColumn<ProgramSandbox::Transport>("transport");
    QTest::addColumn<bool>("scannerFails");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("shown");

    using D = ProgramSandbox::Database;
    using T = ProgramSandbox::Transport;
    QTest::newRow("reaches the main window")
        << D::Empty << T::Complete << false << QStringList{} << 0 << true;
    // A scanner that fails to load costs one prompt but does not stop the start, so this row
    // expects both a message and the main window.
    QTest::newRow("scanner fails, start-up goes on")
        << D::Empty << T::Complete << true
        << QStringList{QStringLiteral("Vigilo\tFingerPrint Library load fail!!")} << 0 << true;
    // Without a data source and without a file to register, start-up ends with exit code 1.
    QTest::newRow("no data source, no AUDIT.db")
        << D::None << T::Complete << false
        << QStringList{QStringLiteral("Vigilo\tCan't Set ODBC Entry!")} << 1 << false;
    QTest::newRow("AUDIT.db is not a database")
        << D::NotADatabase << T::Complete << false
        << QStringList{QStringLiteral("Vigilo\tDatabase connection failed!")} << 1 << false;
    // Here the program ends with code 0 although no window appears. Only the prompt and the
    // missing kShown line tell this row from a successful start.
    QTest::newRow("transport library missing")
        << D::Empty << T::Missing << false
        << QStringList{QStringLiteral("Vigilo Ver 2.0\tlibTALON4xxFP.so not find!")} << 0 << false;
    QTest::newRow("transport library lacks FPUSBExit")
        << D::Empty << T::WithoutExit << false
        << QStringList{QStringLiteral(u"Vigilo Ver 2.0\tlibTALON4xxFP.so의 Load fail!")} << 0
        << false;
}

// Runs one row. The sandbox is filled before the program starts, and all checks come after it has
// ended.
void StartupProcessTest::startsOrSaysWhy()
{
    QFETCH(ProgramSandbox::Database, database);
    QFETCH(ProgramSandbox::Transport, transport);
    QFETCH(bool, scannerFails);
    QFETCH(QStringList, prompts);
    QFETCH(int, status);
    QFETCH(bool, shown);
    ProgramSandbox sandbox;
    QVERIFY(sandbox.isValid());
    QVERIFY(sandbox.createDatabase(database));
    QVERIFY(sandbox.provideTransport(transport));
    // Rows that stop before the main window get the same script. Steps left unused do not matter
    // here, because dialogs() is not compared.
    QVERIFY(sandbox.answerDialogs(kFirstRun));
    QStringList variables{kQuit};
    if (scannerFails)
        variables << QStringLiteral("VIGILO_FPLIB_FAIL=1");

    QProcess program;
    // run() returns false for a program that did not end in time, so the checks below only look at
    // a finished process.
    QVERIFY(sandbox.run(program, variables));

    // Reading empties the process's buffer, so the text is kept: it is needed for the check and
    // again for the failure message.
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    // This comes before the exit code, which means something only after a normal exit.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sandbox.prompts(), prompts);
    QCOMPARE(program.exitCode(), status);
    // Comparing with shown checks both directions: the line must be there when the window is
    // expected and must be absent when it is not.
    QVERIFY2(errors.contains(kShown) == shown, qPrintable(errors));
}

void StartupProcessTest::firstStartRegistersTheDataSource()
{
    ProgramSandbox sandbox;
    QVERIFY(sandbox.createDatabase(ProgramSandbox::Database::Empty));
    QVERIFY(sandbox.provideTransport(ProgramSandbox::Transport::Complete));
    QVERIFY(sandbox.answerDialogs(kFirstRun));
    QProcess program;
    QVERIFY(sandbox.run(program, {kQuit}));
    QCOMPARE(program.exitCode(), 0);

    // In the INI format the part before the slash is the section, so this reads Driver and
    // Database below [AUDIT].
    QSettings ini(sandbox.systemIni(), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("AUDIT/Driver")).toString(), QStringLiteral("SQLite3"));
    QCOMPARE(ini.value(QStringLiteral("AUDIT/Database")).toString(), sandbox.databasePath());
    // Taken after the first run has ended, as the reference for the second start.
    const QDateTime registered = QFileInfo(sandbox.systemIni()).lastModified();

    // The next start finds the data source and leaves it as it is.
    QVERIFY(sandbox.answerDialogs({DialogSteps::logOn(kPassword)}));
    QProcess again;
    // The first run left a facility and a master user in the database, so this start asks for the
    // logon instead of repeating kFirstRun.
    QVERIFY(sandbox.run(again, {kQuit}));
    QCOMPARE(again.exitCode(), 0);
    QVERIFY(QString::fromUtf8(again.readAllStandardError()).contains(kShown));
    // An equal time shows that the file was not written again, which comparing the values alone
    // could not show.
    QCOMPARE(QFileInfo(sandbox.systemIni()).lastModified(), registered);
    QVERIFY(sandbox.prompts().isEmpty());
}

void StartupProcessTest::secondCopyExitsAtOnceTouchingNothing()
{
    // The two copies have separate sandboxes, so a trace left by the second cannot be mistaken for
    // one of the first.
    ProgramSandbox first;
    QVERIFY(first.createDatabase(ProgramSandbox::Database::Empty));
    QVERIFY(first.provideTransport(ProgramSandbox::Transport::Complete));
    QVERIFY(first.answerDialogs(kFirstRun));
    QProcess running;
    // The scanner message tells that the first copy holds the lock.
    first.prepare(running, {QStringLiteral("VIGILO_FPLIB_FAIL=1")});
    // run() would wait for the end, so this copy is started by hand. It also gets no kQuit and
    // therefore stays open, holding the lock, while the second one runs.
    running.start();
    // Polls with the event loop running, for at most 20 seconds. Starting the second copy before
    // the prompt appears would leave open which of the two gets the lock.
    QTRY_COMPARE_WITH_TIMEOUT(first.prompts().size(), 1, 20000);

    // Everything the second copy could touch would show or change something:
    // a database file, no data source, a broken transport library, a failing scanner.
    ProgramSandbox second;
    // The lock lives in the runtime folder. With folders of their own both copies would start, so
    // this has to come before run().
    second.shareRuntimeFolderWith(first);
    QVERIFY(second.createDatabase(ProgramSandbox::Database::NotADatabase));
    QVERIFY(second.provideTransport(ProgramSandbox::Transport::WithoutExit));
    const QDateTime databaseTime = QFileInfo(second.databasePath()).lastModified();
    QProcess copy;
    QVERIFY(second.run(copy, {kQuit, QStringLiteral("VIGILO_FPLIB_FAIL=1")}));

    QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
    // A second copy is not an error for the caller: it ends with 0 and without a prompt.
    QCOMPARE(copy.exitCode(), 0);
    QVERIFY(second.prompts().isEmpty());
    // Registering the data source would have created this file, as the first start in
    // firstStartRegistersTheDataSource() does.
    QVERIFY(!QFileInfo::exists(second.systemIni()));
    QCOMPARE(QFileInfo(second.databasePath()).lastModified(), databaseTime);
    // The size backs up the time, since a write within the file system's time resolution could
    // leave the time equal.
    QCOMPARE(QFileInfo(second.databasePath()).size(), 4096);
    QVERIFY(!QString::fromUtf8(copy.readAllStandardError()).contains(kShown));

    // SIGTERM ends the first copy through its normal shut-down.
    running.terminate();
    QVERIFY(running.waitForFinished(20000));
    QCOMPARE(running.exitStatus(), QProcess::NormalExit);
    QCOMPARE(running.exitCode(), 0);
    // The log still holds just the scanner message, so the shut-down added no prompt of its own.
    QCOMPARE(first.prompts(),
             QStringList{QStringLiteral("Vigilo\tFingerPrint Library load fail!!")});
}

// Three starts share one sandbox, and each builds on the database that the one before left behind.
void StartupProcessTest::firstStartCreatesTheFacilityAndLaterStartsLogOn()
{
    ProgramSandbox sandbox;
    QVERIFY(sandbox.createDatabase(ProgramSandbox::Database::Empty));
    QVERIFY(sandbox.provideTransport(ProgramSandbox::Transport::Complete));
    const QString logonShown = QStringLiteral("logonDialog\tGGM Log On");

    // An empty tFacility: the facility is asked for, the logon never.
    QVERIFY(sandbox.answerDialogs(kFirstRun));
    QProcess first;
    QVERIFY(sandbox.run(first, {kQuit}));
    QCOMPARE(first.exitCode(), 0);
    QVERIFY(QString::fromUtf8(first.readAllStandardError()).contains(kShown));
    // dialogs() starts afresh with each answerDialogs(), so the list covers this run alone. The
    // inner parentheses keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(sandbox.dialogs(), (QStringList{QStringLiteral("facilityDialog\tCreate Facility"),
                                             QStringLiteral("userDialog\tAdd GGM")}));

    // The 20-character password logs on, after a try that differs in case.
    QVERIFY(sandbox.answerDialogs(
        {DialogSteps::logOn(kPassword.toLower()), DialogSteps::logOn(kPassword)}));
    QProcess second;
    QVERIFY(sandbox.run(second, {kQuit}));
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(QString::fromUtf8(second.readAllStandardError()).contains(kShown));
    // Two entries mean that the lower-case try was refused and the logon was asked again; one
    // entry would mean that case is ignored.
    QCOMPARE(sandbox.dialogs(), (QStringList{logonShown, logonShown}));

    // Cancel on the logon ends the program before the main window shows.
    QVERIFY(sandbox.answerDialogs({DialogSteps::cancelLogOn()}));
    QProcess third;
    QVERIFY(sandbox.run(third, {kQuit}));
    QCOMPARE(third.exitStatus(), QProcess::NormalExit);
    // A cancelled logon gives code 1, whereas a shut-down by SIGTERM gives 0.
    QCOMPARE(third.exitCode(), 1);
    QVERIFY(!QString::fromUtf8(third.readAllStandardError()).contains(kShown));
    QCOMPARE(sandbox.dialogs(), QStringList{logonShown});
    QVERIFY(sandbox.prompts().isEmpty());
}

// The master user's dialog cannot be cancelled; a session that ends still
// ends the program, through its normal shut-down.
void StartupProcessTest::sigtermEndsTheProgramWhileTheFirstMasterUserIsAsked()
{
    ProgramSandbox sandbox;
    QVERIFY(sandbox.createDatabase(ProgramSandbox::Database::Empty));
    QVERIFY(sandbox.provideTransport(ProgramSandbox::Transport::Complete));
    // Only the facility step is given, so the user dialog that follows finds no answer and stays
    // open.
    QVERIFY(sandbox.answerDialogs({kFirstRun.first()}));
    QProcess program;
    // No kQuit here, so the end of the program can be put down to the signal.
    sandbox.prepare(program);
    program.start();
    // The driver's Cancel left the user dialog open.
    QTRY_VERIFY_WITH_TIMEOUT(
        sandbox.dialogs().contains(QStringLiteral("userDialog\tAdd GGM\tunanswered")), 20000);
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // Code 0 together with NormalExit shows that the program left through its own exit path; a
    // process killed by the signal would report CrashExit.
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(sandbox.prompts().isEmpty());
}

// This process needs no windows of its own, because the dialogs belong to the child, so a plain
// core application is enough.
QTEST_GUILESS_MAIN(StartupProcessTest)
#include "StartupProcessTest.moc"
