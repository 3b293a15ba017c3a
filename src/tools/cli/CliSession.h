#pragma once

// What vigilo-cli holds while a command runs, acquired as the program's
// start-up does and released in the order of its shut-down: the prompter,
// the database lock and the connection to the data source "AUDIT" (the
// data source registered when none exists), the settings brought into
// range, and, for the commands that reach a lock, the transport library
// bound by file name. No single-instance lock: the command line may run
// beside the program.

#include "tools/cli/CliExit.h"

class CliPrompter;

class CliSession
{
  public:
    explicit CliSession(CliPrompter &prompter);
    ~CliSession();
    CliSession(const CliSession &) = delete;
    CliSession &operator=(const CliSession &) = delete;

    // Connects; DatabaseUnusable (told) when it could not.
    CliExit connect();
    // Binds the transport library once; false (told) when it cannot be bound.
    bool loadTransport();
};
