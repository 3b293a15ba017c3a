/*
 * Runs vigilo-cli as a child process: the environment and program are set first, then the caller
 * starts it and the end is awaited.
 */
#include "CliRun.h"

#include "support/TestPaths.h"

#include <QFileInfo>
#include <QTemporaryDir>

QString cliRuntimeFolder()
{
    // Static, so the runs of one test process share the folder.
    static QTemporaryDir runtime;
    return runtime.path();
}

void prepareCli(QProcess &cli, const QStringList &arguments, const QStringList &variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A password in the developer's shell must not log the child on; a test passes its own through
    // the variables.
    environment.remove(QStringLiteral("VIGILO_PASSWORD"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), cliRuntimeFolder());
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"),
                       QFileInfo(QString::fromUtf8(TestPaths::transportLibrary)).absolutePath());
    // Added last, so they win over the settings above. The split is at the first '=': "A=b=c" sets
    // A to b=c.
    for (const QString &variable : variables)
        environment.insert(variable.section(QLatin1Char('='), 0, 0),
                           variable.section(QLatin1Char('='), 1));
    cli.setProcessEnvironment(environment);
    cli.setStandardInputFile(QProcess::nullDevice());
    cli.setProgram(QString::fromUtf8(TestPaths::cliProgram));
    cli.setArguments(arguments);
}

CliResult finishCli(QProcess &cli)
{
    CliResult result;
    // A run that timed out or crashed keeps exit code -1 and empty output.
    if (!cli.waitForFinished(300000) || cli.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = cli.exitCode();
    result.out = cli.readAllStandardOutput();
    result.error = QString::fromUtf8(cli.readAllStandardError());
    return result;
}

CliResult runCli(const QStringList &arguments, const QStringList &variables)
{
    QProcess cli;
    prepareCli(cli, arguments, variables);
    cli.start();
    return finishCli(cli);
}
