#pragma once

// One run of the real vigilo-cli as a separate process, in the test's ODBC
// sandbox (the process inherits ODBCSYSINI, ODBCINI and TALON4XXFP_DEVICE),
// with the transport library of this build on its library path, a runtime
// folder of its own and standard input that is not a terminal.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

struct CliResult {
    int exitCode = -1;
    QByteArray out;
    QString error;
};

// The runtime folder of every run.
QString cliRuntimeFolder();
// vigilo-cli, ready to start, with the arguments and the variables
// ("NAME=value") added.
void prepareCli(QProcess &cli, const QStringList &arguments, const QStringList &variables = {});
// Waits for the end of a started run (an upload of every user takes over a
// minute); exit code -1 when it did not end within five.
CliResult finishCli(QProcess &cli);
// Starts and finishes one run.
CliResult runCli(const QStringList &arguments, const QStringList &variables = {});
