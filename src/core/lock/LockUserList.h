#pragma once

// The lock's users as the list form of a GetUser reply gives them: the count
// that the lock states (reply bytes 1-4, reversed by the transport) and the
// user IDs behind byte 9, little-endian, in reply order. Only the IDs that
// the reply really holds are taken, however large the stated count. Plain
// values, any thread.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

struct LockUserList {
    std::int32_t statedCount = 0; // as the lock states it, for the count text
    QStringList ids;              // "%04d" each, at most statedCount
};

LockUserList parseLockUserList(std::span<const std::uint8_t> reply);

// "%04d" of a user ID, as both lists of the lock management show it.
QString lockUserIdText(std::int32_t id);
