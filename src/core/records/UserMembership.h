#pragma once

// A user's membership rows in tGroupSchedule: the rows that say in which
// zones the user's group places the user. They are copies of the group's
// own row of each zone, made when a user joins a group, and are deleted
// whole when the user is deleted or moved. No transaction: each row is its
// own statement. User-interface thread.

// For each zone of "select distinct zid from tGroupSchedule where gid = G",
// in the order returned: reads type, daycode and stime of the first row of
// "zid = Z and gid = G and uid = 0" and inserts (Z, G, user, type,
// daycode, stime), a null day code as 0 and the other nulls kept. A zone
// without such a row is passed over.
void CopyGroupMembership(int group, int user);

// The same for the new ID of a GGM over the zones of group 1, all nulls
// kept as the lock wrote them: the row copied is the first of "zid = Z and
// gid = 1 and uid = <old ID>", the GGM's own membership row. (Without the
// uid the first row may be one of the zone's Basic schedules, uid 0, and
// the copy would turn the membership into a schedule.)
void CopyGgmMembership(int user, int oldId);

// "delete from tGroupSchedule where uid = N" through ExecuteStatement.
bool DeleteMembershipRows(int user);
