#pragma once

// The logon of vigilo-cli, by the program's own rules: without a facility
// row every right is given; with one, the facility password is taken from
// --password-file FILE (its first line), else from VIGILO_PASSWORD, else
// asked on the terminal without echo, and checked as the logon dialog
// checks it. Nothing waits for input when standard input is not a terminal.

#include <QCommandLineParser>

// True when logged on; otherwise the reason was told.
bool cliLogOn(const QCommandLineParser &parser);
