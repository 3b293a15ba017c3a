#pragma once

// The uploads that the lock management dialog chains: one user, the zone's
// lock settings, the clock, the zone schedules, the holidays and the GGM
// schedule. Each builds its packets in the channel's request area and sends
// them with SendLockCommand. The multi-row senders hold the database lock
// for the whole of their loop, lock exchanges included, so every other
// statement of the process waits until they end. User-interface thread.

#include <QString>

#include <optional>

// Sends the user's record (LockUserRecord.h); "SUCCESS" or "FAIL" from the
// lock's accept byte, no value when the exchange brought no reply.
std::optional<QString> SendUser(int zone, int group, int userId);

// These send their packets without examining the replies' content; each
// stops at the first packet that brings no reply and returns false then. A
// query that cannot run sends nothing.
bool SendLockSettings(int zone);
bool SendLockClock();
// The clearing packet first, then one entry per schedule row of the zone.
bool SendZoneSchedules(int zone);
bool SendHolidays();
bool SendGgmSchedule(int zone);
