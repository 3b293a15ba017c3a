#pragma once

// A look for the rows that the program's cascades never leave behind: the
// schedule and membership rows of users, locks or groups that are gone,
// users of a group that is gone, locks listed under a lock that is gone and
// the settings rows of locks that are gone. Groups 0 (unassigned) and 1
// (GGM) come with the database and are never deleted by the program; rows
// of theirs count as dangling only for want of a user or a lock. Reads
// only, through the list helpers; both back ends. User-interface thread.

#include <QString>
#include <QStringList>

#include <vector>

struct CheckFinding {
    QString what;     // the kind of row, e.g. "Schedule rows of missing users"
    QStringList keys; // one per row, its key columns as "zid 3, gid 4, uid 1211, daycode 0"
};

struct DatabaseCheckResult {
    // The checks that found rows, in a fixed order; empty when all is well.
    std::vector<CheckFinding> findings;
    // The check whose query failed (the rest were not run); empty otherwise.
    QString failed;
};

DatabaseCheckResult CheckDatabase();
