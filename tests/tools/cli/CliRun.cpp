#include "CliRun.h"

#include "support/TestPaths.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

CliResult runCli(const QStringList &arguments, const QStringList &variables)
{
    static QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("VIGILO_PASSWORD"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"),
                       QFileInfo(QString::fromUtf8(TestPaths::transportLibrary)).absolutePath());
    for (const QString &variable : variables)
        environment.insert(variable.section(QLatin1Char('='), 0, 0),
                           variable.section(QLatin1Char('='), 1));
    QProcess cli;
    cli.setProcessEnvironment(environment);
    cli.setStandardInputFile(QProcess::nullDevice());
    cli.start(QString::fromUtf8(TestPaths::cliProgram), arguments);
    CliResult result;
    if (!cli.waitForFinished(60000) || cli.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = cli.exitCode();
    result.out = cli.readAllStandardOutput();
    result.error = QString::fromUtf8(cli.readAllStandardError());
    return result;
}
