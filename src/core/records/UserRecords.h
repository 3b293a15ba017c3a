#pragma once

// What creates, changes, moves and deletes users: the operations behind the
// user dialog, the group view's buttons and the shift-group dialog. Each
// keeps the users' membership rows in tGroupSchedule in step with their
// group. Sequences of statements run without a transaction, one helper call
// each, so a failure part-way leaves what was already written; a user's
// membership rows go only once its own row has gone or moved. Messages and
// questions go through the prompter. After a change that succeeded the
// group view is shown anew through the sink (the shift of users rebuilds
// the tree first). User-interface thread only.

#include "core/records/SaveOutcome.h"
#include "core/records/UserRecord.h"

#include <optional>
#include <vector>

class TreeCommandSink;

// "Already registerd ID. Input new ID." (Invalid) when the ID is in tUser;
// otherwise inserts the record and, for groups above 1, copies the group's
// membership rows for the new user. On success shows the group view when a
// sink is given (the first run's Add GGM gives none).
SaveOutcome AddUser(const UserRecord &record, TreeCommandSink *sink);

// Updates the row with the record's ID; membership rows stay as they are.
SaveOutcome ModifyUser(const UserRecord &record, TreeCommandSink &sink);

// The GGM's record under a new ID; the unchanged ID saves as ModifyUser. A
// new ID already in tUser is refused as in AddUser; otherwise the record is
// inserted in group 1, the GGM's membership rows are copied for it, and the
// old ID's tUser and tGroupSchedule rows are deleted. Written when the
// insert succeeded.
SaveOutcome ChangeGgmId(const UserRecord &record, int oldId, TreeCommandSink &sink);

// Deletes the users in order, each with its tGroupSchedule rows, after
// "Do you really want to delete?" (Yes and No). No IDs: "No user selected."
// (Invalid). Written when the last user's row was deleted.
SaveOutcome DeleteUsers(const std::vector<int> &ids, TreeCommandSink &sink);

// Moves each user that may go to the group (into groups other than 4 and 5
// only fingerprint users, validtype "1"; the others stay, without a
// message) and rebuilds its membership rows from the group's. A user
// already in the group is passed over with its rows and schedules. No IDs:
// "No user selected." (Invalid). Written when the last update made
// succeeded; the tree is then rebuilt before the group view is shown.
SaveOutcome MoveUsers(const std::vector<int> &ids, int group, TreeCommandSink &sink);

// The user among the checked ones that an edit opens: none checked gives
// "No user selected.", more than one "Check only one".
std::optional<int> SingleCheckedUser(const std::vector<int> &ids);
