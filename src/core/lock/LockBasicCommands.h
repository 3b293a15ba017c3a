#pragma once

// The three small lock commands: firmware version, set clock and get clock.
// Each builds its request in the channel's request area and sends it with
// SendLockCommand, so each runs on the user-interface thread and blocks it
// until the exchange ends.

#include "core/lock/LockTime.h"

#include <QString>

#include <cstdint>

// On success sets `text` to "Ver major.minor" and returns the reply length.
// On failure shows "Please connect the USB cable with the lock!" in a direct
// box, leaves `text` untouched and returns 0.
std::int32_t GetLockFirmwareVersion(QString &text);

// Returns the reply length; the reply itself is not examined.
std::int32_t SetLockClock(const LockTime &time);

// Fills `time` from the reply, as the lock sent it, when the result is
// non-zero; the caller checks whether it is a valid moment.
std::int32_t GetLockClock(LockTime &time);
