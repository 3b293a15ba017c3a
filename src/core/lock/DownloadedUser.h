#pragma once

// Storing one user read back from the lock: the reply of a record-form
// GetUser request becomes a new, unassigned row of tUser unless the
// requested user is already stored. Each decision is written to the
// operation log. Reads only the bytes the reply holds. User-interface
// thread.

#include <QString>

#include <optional>

inline const QString kDownloadSuccess = QStringLiteral("SUCCESS");
inline const QString kDownloadFail = QStringLiteral("FAIL");
inline const QString kDownloadSameId = QStringLiteral("Same ID exists. Not Downloaded.");

// The status text for the lock list ("SUCCESS", "FAIL", "Same ID exists.
// Not Downloaded."), or no value when the reply is too short to hold a user
// record (DownloadedRecord.h). A record of another user than the one
// requested is a FAIL and is not stored.
std::optional<QString> StoreDownloadedUser(int requestedId);
