#pragma once

// Which users differ between the database and the lock after Get User: a
// server row is ticked when its user ID is not in the lock, a lock row when
// its ID is not on the server, except the row of the GGM (the first user of
// group 1). IDs are compared as whole texts. User-interface thread (the
// GGM lookup reads the database).

#include <QStringList>

#include <optional>
#include <vector>

struct UserDifferences {
    std::vector<bool> serverTicked; // one per server row
    std::vector<bool> lockTicked;   // one per lock row
};

UserDifferences markUserDifferences(const QStringList &serverIds, const QStringList &lockIds,
                                    std::optional<int> ggmId);

// The id of the first tUser row of group 1; none when there is no such row
// or the read failed.
std::optional<int> firstGgmUserId();
