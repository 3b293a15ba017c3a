#pragma once

// A consistent copy of the database behind "AUDIT" while the program may be
// using it. For SQLite the file named by the data source's Database entry
// is copied page by page through SQLite's online backup, which waits out a
// writer and restarts when the file changes under it; the copy is written
// to a new file beside the target, readable by its owner alone, and moved
// into place once whole, so the target is either the old file or a whole
// copy. A PostgreSQL server keeps its own data: the result names pg_dump
// instead of copying. Needs the connection (for the back end); the source
// is read by a connection of its own. User-interface thread.

#include <QString>

enum class BackupOutcome {
    Copied,    // the target holds the copy
    UsePgDump, // PostgreSQL: nothing copied, the message names pg_dump
    Failed,    // nothing written to the target; the message says why
};

struct BackupResult {
    BackupOutcome outcome = BackupOutcome::Failed;
    QString message;
};

BackupResult BackupDatabase(const QString &target);

// An entry ("Database", "Servername", ...) of the data source "AUDIT", as
// the ODBC installer reads it; empty when there is none.
QString DataSourceEntry(const char *entry);
