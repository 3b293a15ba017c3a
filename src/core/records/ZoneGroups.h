#pragma once

// Placing groups in a zone (a lock): the groups a zone does not hold yet,
// and the membership rows that placing one writes into tGroupSchedule, one
// for the group and one for each of its users. Rebuilds the tree after a
// placement. User-interface thread only.

#include "core/records/SaveOutcome.h"

#include <span>
#include <string>

class ReportSink;

// Every group above 0 that has no tGroupSchedule row in the zone: id and
// name, ordered by id.
std::string UnplacedGroupsQuery(int zone);
// The unplaced groups, as FillPersonList with width 2 shows them.
bool FillUnplacedGroups(ReportSink &sink, int zone);

// "No group selected." (Invalid) for no group. Otherwise, for each group G
// in order: the group's row (type, zid, gid, uid 0), then one row per user
// of G in id order (type, zid, gid, uid, daycode 0). Written, with the tree
// rebuilt, when the last group's own row was inserted.
SaveOutcome PlaceGroupsInZone(int zone, std::span<const int> groups);
