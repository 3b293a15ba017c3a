#pragma once

// One run of the real vigilo-cli as a separate process, in the test's ODBC
// sandbox (the process inherits ODBCSYSINI, ODBCINI and TALON4XXFP_DEVICE),
// with the transport library of this build on its library path, a runtime
// folder of its own and standard input that is not a terminal.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct CliResult {
    int exitCode = -1;
    QByteArray out;
    QString error;
};

// Runs vigilo-cli with the arguments and the variables ("NAME=value") added.
CliResult runCli(const QStringList &arguments, const QStringList &variables = {});
