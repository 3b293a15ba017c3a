/*
 * Runs the program as a child process whose settings, ODBC configuration, runtime files and logs
 * are directed into a temporary folder tree. The constructor lays out the folders and the driver
 * entry; tests then add a database, a transport library and scripted dialog answers. prepare turns
 * the collected state into the environment, working folder and program path of a QProcess, so
 * calls that change that state have to come before it or run. Results come back through log files,
 * which prompts and dialogs read line by line.
 */
#include "ProgramSandbox.h"

#include "support/OdbcSandbox.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <filesystem>
#include <system_error>

namespace
{

// Replaces any earlier contents. False means that the file could not be opened or that not all
// bytes were accepted.
bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// A file that cannot be opened reads as an empty list, so a log never written looks the same as an
// empty one. Skipping empty parts also drops the piece after the final newline.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool createWithNewdb(const QString &path)
{
    QProcess newdb;
    newdb.setStandardOutputFile(QProcess::nullDevice());
    newdb.start(QString::fromUtf8(TestPaths::newDbTool),
                {QStringLiteral("--driver"), OdbcSandbox::sqliteDriverLibrary(), path});
    // The wait comes first because the exit status and code mean nothing until the tool has ended.
    // A timeout of 30 seconds, a crash and a non-zero code all count as failure.
    return newdb.waitForFinished(30000) && newdb.exitStatus() == QProcess::NormalExit &&
           newdb.exitCode() == 0;
}

} // namespace

ProgramSandbox::ProgramSandbox() : m_program(QString::fromUtf8(TestPaths::vigiloProgram))
{
    QDir root(m_root.path());
    for (const char *folder : {"work", "odbc", "runtime", "config", "lib"})
        root.mkdir(QString::fromLatin1(folder));
    // The XDG rules require the runtime folder to be accessible to its owner alone, and Qt
    // complains about one that is not.
    QFile::setPermissions(path(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_runtimeFolder = path(QStringLiteral("runtime"));
    // Registers the driver in the folder that prepare passes as ODBCSYSINI, so the program finds
    // SQLite3 whether or not the machine has it set up.
    writeFile(path(QStringLiteral("odbc/odbcinst.ini")),
              OdbcSandbox::section(QStringLiteral("SQLite3"),
                                   {{QStringLiteral("Driver"), OdbcSandbox::sqliteDriverLibrary()}})
                  .toUtf8());
}

bool ProgramSandbox::createDatabase(Database database) const
{
    switch (database) {
    case Database::None:
        return true;
    case Database::NotADatabase:
        // The file exists and has a plausible size but lacks the SQLite header, so it differs from
        // None, where there is no file at all.
        return writeFile(databasePath(), QByteArray(4096, 'x'));
    case Database::Empty:
        return createWithNewdb(databasePath());
    }
    return false;
}

// Missing puts nothing into lib and starts the program from a folder of its own. QFile::copy never
// overwrites, so a second library for the same sandbox gives false.
bool ProgramSandbox::provideTransport(Transport transport)
{
    const QString target = path(QStringLiteral("lib/libTALON4xxFP.so"));
    switch (transport) {
    case Transport::Missing:
        return placeProgramAlone();
    case Transport::Complete:
        return QFile::copy(QString::fromUtf8(TestPaths::transportLibrary), target);
    case Transport::WithoutExit:
        return QFile::copy(QStringLiteral(VIGILO_TEST_TRANSPORT_NOEXIT), target);
    }
    return false;
}

bool ProgramSandbox::placeProgramAlone()
{
    // A link, not a copy: the program is large, and it finds its folder
    // through the link's own name.
    const std::filesystem::path alone = QFile::encodeName(path(QStringLiteral("bin/vigilo"))).constData();
    std::error_code error;
    std::filesystem::create_directories(alone.parent_path(), error);
    std::filesystem::create_hard_link(TestPaths::vigiloProgram, alone, error);
    // A hard link cannot cross file systems, so a copy is the fallback. It resets error when it
    // succeeds, so the check below judges whichever attempt came last.
    if (error)
        std::filesystem::copy_file(TestPaths::vigiloProgram, alone, error);
    if (error)
        return false;
    m_program = QFile::decodeName(alone.c_str());
    return true;
}

void ProgramSandbox::runInstalled(const QString &program)
{
    m_program = program;
    // Makes prepare leave out the sandbox's ODBCSYSINI and LD_LIBRARY_PATH, so an installed
    // program has to find its driver and libraries by itself.
    m_installed = true;
}

void ProgramSandbox::shareRuntimeFolderWith(const ProgramSandbox &other)
{
    // Only the path is taken over; the folder still belongs to the other sandbox.
    m_runtimeFolder = other.m_runtimeFolder;
}

void ProgramSandbox::prepare(QProcess &program, const QStringList &variables) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed first, so that values left in the shell that runs the tests cannot steer the
    // program; those a test needs are put back further down.
    for (const char *name :
         {"VIGILO_FPLIB_FAIL", "VIGILO_QUIT_AFTER_SHOW", "VIGILO_DB_USER", "VIGILO_DB_PASSWORD",
          "TALON4XXFP_DEVICE", "VIGILO_TEST_DIALOGS", "VIGILO_TEST_DIALOG_LOG", "LD_PRELOAD"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeFolder);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    environment.insert(QStringLiteral("ODBCSYSINI"), path(QStringLiteral("odbc")));
    environment.insert(QStringLiteral("ODBCINI"), path(QStringLiteral("odbc/user.ini")));
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), path(QStringLiteral("lib")));
    environment.insert(QStringLiteral("VIGILO_PROMPT_LOG"), path(QStringLiteral("prompts.log")));
    if (m_installed) {
        environment.remove(QStringLiteral("ODBCSYSINI"));
        environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
        environment.insert(QStringLiteral("HOME"), m_root.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    }
    if (m_driven) {
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VIGILO_TEST_DIALOG_DRIVER));
        environment.insert(QStringLiteral("VIGILO_TEST_DIALOGS"),
                           path(QStringLiteral("dialogs.txt")));
        environment.insert(QStringLiteral("VIGILO_TEST_DIALOG_LOG"),
                           path(QStringLiteral("dialogs.log")));
    }
    // Applied last, so a test can override anything set above. The text is split at the first
    // equals sign only: "A=b=c" sets A to "b=c", and a bare "A" sets it to an empty value.
    for (const QString &variable : variables)
        environment.insert(variable.section(QLatin1Char('='), 0, 0),
                           variable.section(QLatin1Char('='), 1));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(workFolder());
    program.setProgram(m_program);
}

// False means that the program did not start or was still running after 30 seconds. A crash or
// non-zero exit code still gives true, so callers have to check those on the process.
bool ProgramSandbox::run(QProcess &program, const QStringList &variables) const
{
    prepare(program, variables);
    program.start();
    return program.waitForFinished(30000);
}

QStringList ProgramSandbox::prompts() const
{
    return readLines(path(QStringLiteral("prompts.log")));
}

bool ProgramSandbox::answerDialogs(const QStringList &steps)
{
    // Removes the last run's log, so dialogs reports only what happens from here on. An empty list
    // of steps switches the driver off again for later runs.
    QFile::remove(path(QStringLiteral("dialogs.log")));
    m_driven = !steps.isEmpty();
    return writeFile(path(QStringLiteral("dialogs.txt")), steps.join(QLatin1Char('\n')).toUtf8());
}

QStringList ProgramSandbox::dialogs() const
{
    return readLines(path(QStringLiteral("dialogs.log")));
}

// One step is one line with tab-separated parts: the dialog's name, the fields as name=value, then
// the button. "Tower" with "pw" gives facilityDialog, facilityNameEdit=Tower, passwordEdit=pw,
// confirmEdit=pw, okButton. A tab or newline inside a value would split the step.
QString DialogSteps::createFacility(const QString &name, const QString &password)
{
    return QStringList{QStringLiteral("facilityDialog"), QStringLiteral("facilityNameEdit=") + name,
                       QStringLiteral("passwordEdit=") + password,
                       QStringLiteral("confirmEdit=") + password, QStringLiteral("okButton")}
        .join(QLatin1Char('\t'));
}

QString DialogSteps::logOn(const QString &password)
{
    return QStringList{QStringLiteral("logonDialog"), QStringLiteral("passwordEdit=") + password,
                       QStringLiteral("okButton")}
        .join(QLatin1Char('\t'));
}

QString DialogSteps::cancelLogOn()
{
    return QStringLiteral("logonDialog\tcancelButton");
}
