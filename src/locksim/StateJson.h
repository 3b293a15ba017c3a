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

#include <QByteArrayView>
#include <QString>

class QIODevice;

namespace locksim
{

// False when the device refused a write.
bool writeStateJson(const LockState &state, QIODevice &out);

// False with a message naming the faulty field when the text is not a valid
// state; the state is then left as it was.
bool readStateJson(QByteArrayView json, LockState &state, QString &error);

} // namespace locksim
