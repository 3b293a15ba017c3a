#pragma once

// From the command line to one command: finds the command by its words,
// parses its options (the common ones: --help, --yes, --password-file,
// --json on listings), opens the session, logs on and runs it.

#include <QStringList>

// The exit status of the whole run.
int runCli(const QStringList &arguments);
