#pragma once

// The lock records (table tLock) with what a lock brings along: every lock
// is also the zone of its own settings row (tZone, same number) and of its
// schedule rows (tGroupSchedule, zid = the lock's ID), the first of which
// is the GGM's membership row. Adding writes all three; deleting removes
// them and the locks listed under the lock, by separate statements without
// a transaction that stop at the first failure. Messages go through the
// Prompter; the tree is rebuilt here and the right pane switched through
// the sink. User-interface thread only.

#include "core/records/SaveOutcome.h"

#include <QString>

#include <optional>

class TreeCommandSink;

// Characters of the fields.
inline constexpr int kLockIdTextLength = 4;
inline constexpr int kLockNameLength = 20;
inline constexpr int kLockLocationLength = 20;
inline constexpr int kLockNotesLength = 50;

struct LockRecord {
    int zone = 0; // the zone (lock) it is listed under; 0 on the facility node
    int id = 0;
    QString name;
    QString location;
    QString notes;
};

// The lowest of 1 to 5, 11 to 15, ... 5555 (every digit 1 to 5) that no
// tLock row has; none when all are taken.
std::optional<int> ProposeLockId();

// Runs first on saving a new or changed lock: "ID is mandatory!", "Name is
// mandatory!", "Wrong ID Length" (five or more characters), in this order.
// True when none was shown.
bool ValidateLockEntry(const QString &idText, const QString &name);

// The lock's tLock row (id, name, location, notes); none when it has none.
std::optional<LockRecord> LoadLock(int id);

// "Already registerd ID. Input new ID." (Invalid) when the ID has a tLock
// row. Otherwise inserts the lock (zid, id, name, location, notes); its
// settings row (id, name, "2", "1", "2", "3", "0", "0") unless tZone has
// one already, which is kept after the same message; and the GGM's row
// (type 1, zid = id, gid 1, uid = the first GGM's ID or 0). Written, with
// the tree rebuilt and the lock's settings view shown, when the GGM's row
// was inserted.
SaveOutcome AddLock(const LockRecord &lock, TreeCommandSink &sink);

// Updates the lock (id, name, location, notes), then its settings row's
// name. Written, with the tree rebuilt and the lock's settings view shown,
// when the settings row was updated.
SaveOutcome ModifyLock(const LockRecord &lock, TreeCommandSink &sink);

// Deletes the lock, its settings row, every schedule row of its zone and
// the locks listed under it (none for 0, whose zid means the facility
// node). True, with the tree rebuilt and the facility view shown, when the
// settings row was deleted.
bool DeleteLock(int id, TreeCommandSink &sink);
