#pragma once

// One command of vigilo-cli: the words that name it ("lock upload"), what
// --help says about it, its own options and arguments, and what it does
// once the database is open and the logon passed. What it needs of the
// session it asks through CliContext.

#include "tools/cli/CliExit.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <functional>

class CliPrompter;

struct CliContext {
    const QCommandLineParser &parser;
    CliPrompter &prompter;
    // Binds the transport library; false (told) when it cannot be bound.
    std::function<bool()> loadTransport;

    bool json() const { return parser.isSet(QStringLiteral("json")); }
    QStringList arguments() const { return parser.positionalArguments(); }
};

struct CliCommand {
    QString words;        // "lock upload"
    QString synopsis;     // "LOCK [USER...] [--changed] [--settings-only]"
    QString description;  // shown by --help and in the command list
    bool listing = false; // takes --json
    std::function<void(QCommandLineParser &)> addOptions;
    std::function<CliExit(CliContext &)> run;
};
