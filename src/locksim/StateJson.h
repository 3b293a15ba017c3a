#pragma once

// The lock state as a JSON document that a person can read and edit. Binary
// blobs (fingerprint templates) are hex texts; the user record is spelled
// out field by field, with "otherBytes" holding any record byte that the
// named fields do not cover, so that a record comes back byte for byte.
// Missing sections and fields take the values of a new lock. The text is
// written and read one list element at a time, so that a full lock's state
// never sits in memory as one JSON document. The format is described in the
// emulator's README. Both functions are reentrant.

#include "locksim/LockState.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <map>

class QIODevice;

namespace locksim
{

// The written text of each user, kept from one save to the next, so that a
// save turns into text only the users that changed since the last one (a
// full lock holds 625 users with their templates).
class UserTextCache
{
  public:
    const QByteArray &text(std::uint32_t id, const LockUser &user);
    // Forgets the users that the state no longer holds.
    void keepOnly(const std::map<std::uint32_t, LockUser> &users);

  private:
    struct Entry {
        LockUser user;
        QByteArray text;
    };
    std::map<std::uint32_t, Entry> m_entries;
};

// False when the device refused a write. With a cache, unchanged users are
// taken from it.
bool writeStateJson(const LockState &state, QIODevice &out, UserTextCache *cache = nullptr);

// False with a message naming the faulty field when the text is not a valid
// state; the state is then left as it was.
bool readStateJson(QByteArrayView json, LockState &state, QString &error);

} // namespace locksim
