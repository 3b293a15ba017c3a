#pragma once

// The exit statuses of vigilo-cli, which scripts and cron jobs test.

enum class CliExit : int {
    Done = 0,
    LockFailed = 1,       // a lock exchange brought no reply
    Usage = 2,            // bad arguments, or a question the command line did not answer
    LogonRefused = 3,     // no password, a wrong one, or an unreadable password file
    DatabaseUnusable = 4, // no connection, or the connection lost on the way
    SomeUsersFailed = 5,  // an upload, download or import went through for only part of the users
    CheckFound = 6,       // "db check" found rows that should not be there
};
