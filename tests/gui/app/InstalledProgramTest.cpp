// The programs as `cmake --install` lays them out under a prefix of their
// own, run from there: no library path, no work folder, the desk's database
// in the user's data folder, the lock emulator as the lock.

#include "ProgramSandbox.h"
#include "support/OdbcSandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace
{
const QString kShown = QStringLiteral("vigilo: main window shown");
// Only the beginning of the question; the folder that follows differs with each sandbox.
const QString kQuestion = QStringLiteral("Vigilo\tVigilo keeps its database in ");
// One entry for each dialog, in the order they open. The second reads: in userDialog put "Ada"
// into firstNameEdit, then click okButton, with tabs between the parts.
const QStringList kFirstRun{DialogSteps::createFacility(QStringLiteral("Tower"),
                                                        QStringLiteral("desk pass")),
                            QStringLiteral("userDialog\tfirstNameEdit=Ada\tokButton")};

// A status of -1 stands for a tool that did not end by itself, so a comparison with 0 fails.
struct Run {
    int status = -1;
    QString out;
    QString errors;
};

Run runTool(const ProgramSandbox &sandbox, const QString &program, const QStringList &arguments)
{
    QProcess tool;
    sandbox.prepare(tool);
    tool.setProgram(program);
    tool.setArguments(arguments);
    tool.start();
    // Covers a tool that could not start, one still running after 120 seconds and one that
    // crashed; an exit code means something only after a normal exit. A tool still running is
    // killed when `tool` goes out of scope.
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit)
        return {};
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}
} // namespace

// Installs the build once into a temporary prefix and then starts the programs from its bin
// folder. Each case makes its own ProgramSandbox, so databases, settings and recorded prompts do
// not mix, while the installed files are shared. Results are judged from outside: exit code,
// output, prompts, and the files left behind.
class InstalledProgramTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void toolsTellTheirVersion_data();
    void toolsTellTheirVersion();
    void declinedDatabaseLeavesNothingBehind();
    void deskStartsOnTheDatabaseThatTheCommandLineMade();

  private:
    QString installed(const QString &program) const { return m_prefix.filePath(QStringLiteral("bin/") + program); }

    QTemporaryDir m_prefix;
};

void InstalledProgramTest::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    QProcess install;
    // Merged, so that the failure text below also holds what cmake wrote to its error channel.
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(VIGILO_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(VIGILO_BUILD_DIR),
                   QStringLiteral("--prefix"), m_prefix.path()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());
    // A missing file fails here by name, and Qt Test then runs none of the cases.
    for (const char *file : {"bin/vigilo", "bin/vigilo-cli", "bin/vigilo-newdb",
                             "share/vigilo/Data/ucf.usi", "share/applications/vigilo.desktop"})
        QVERIFY2(QFileInfo::exists(m_prefix.filePath(QString::fromLatin1(file))), file);
}

void InstalledProgramTest::toolsTellTheirVersion_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("vigilo") << QStringLiteral("vigilo");
    QTest::newRow("vigilo-cli") << QStringLiteral("vigilo-cli");
}

void InstalledProgramTest::toolsTellTheirVersion()
{
    QFETCH(QString, program);
    ProgramSandbox sandbox;
    sandbox.runInstalled(installed(program));
    const Run run = runTool(sandbox, installed(program), {QStringLiteral("--version")});
    QCOMPARE(run.status, 0);
    // Compared whole, newline included, so nothing else may be printed to standard output.
    QCOMPARE(run.out, QStringLiteral("%1 %2\n").arg(program, QStringLiteral(VIGILO_VERSION)));
}

void InstalledProgramTest::declinedDatabaseLeavesNothingBehind()
{
    ProgramSandbox sandbox;
    sandbox.runInstalled(installed(QStringLiteral("vigilo")));
    QProcess program;
    QVERIFY(sandbox.run(program, {QStringLiteral("VIGILO_QUIT_AFTER_SHOW=1")}));
    QCOMPARE(program.exitCode(), 1);
    const QStringList prompts = sandbox.prompts();
    // Checked first, since the lines below index both entries.
    QCOMPARE(prompts.size(), 2);
    QVERIFY2(prompts[0].startsWith(kQuestion), qPrintable(prompts[0]));
    QCOMPARE(prompts[1], QStringLiteral("Vigilo\tCan't Set ODBC Entry!"));
    // Neither trace of a database may remain: no file, and no AUDIT group, where an accepted one
    // has its path recorded.
    QVERIFY(!QFileInfo::exists(sandbox.deskDatabasePath()));
    QVERIFY(!QSettings(sandbox.userIni(), QSettings::IniFormat).childGroups().contains(QStringLiteral("AUDIT")));
}

void InstalledProgramTest::deskStartsOnTheDatabaseThatTheCommandLineMade()
{
    ProgramSandbox sandbox;
    sandbox.runInstalled(installed(QStringLiteral("vigilo")));
    // The first start, from the command line, asks once and says Yes.
    const Run check = runTool(sandbox, installed(QStringLiteral("vigilo-cli")),
                              {QStringLiteral("db"), QStringLiteral("check"), QStringLiteral("--yes")});
    QVERIFY2(check.status == 0, qPrintable(check.errors));
    // The question is still written to the error channel, although --yes answers it.
    QVERIFY2(check.errors.contains(QStringLiteral("Vigilo keeps its database in")), qPrintable(check.errors));
    QVERIFY(QFileInfo(sandbox.deskDatabasePath()).isFile());
    QSettings ini(sandbox.userIni(), QSettings::IniFormat);
    // This entry, written by the command-line tool, is what the desk program has to pick up later.
    QCOMPARE(ini.value(QStringLiteral("AUDIT/Database")).toString(), sandbox.deskDatabasePath());

    // The program starts on it without a question, its transport library
    // found beside its programs, the emulator as the lock.
    QProcess emulator;
    emulator.start(installed(QStringLiteral("vigilo-locksim")),
                   {QStringLiteral("--link"), sandbox.path(QStringLiteral("lock.sock")),
                    QStringLiteral("--state"), sandbox.path(QStringLiteral("lock.json"))});
    QVERIFY(emulator.waitForStarted());
    // A started process need not have its socket yet; without this wait the program could look for
    // the lock too early.
    QTRY_VERIFY(QFileInfo::exists(sandbox.path(QStringLiteral("lock.sock"))));
    QVERIFY(sandbox.answerDialogs(kFirstRun));
    QProcess program;
    QVERIFY(sandbox.run(program, {QStringLiteral("VIGILO_QUIT_AFTER_SHOW=1"),
                                  QStringLiteral("TALON4XXFP_DEVICE=unix:") + sandbox.path(QStringLiteral("lock.sock"))}));
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    // Stopped before the checks, because a failing one returns from the test at once.
    emulator.terminate();
    emulator.waitForFinished();
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(errors.contains(kShown), qPrintable(errors));
    QCOMPARE(sandbox.prompts(), QStringList{});
    // Two scripted steps, two dialogs: one more or one less means the start-up sequence has
    // changed.
    QCOMPARE(sandbox.dialogs().size(), kFirstRun.size());
}

QTEST_GUILESS_MAIN(InstalledProgramTest)
#include "InstalledProgramTest.moc"
