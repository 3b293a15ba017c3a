#pragma once

// The lock time text of the lock management: a LockTime read from the lock
// is shown only when it forms a moment (month 1-12, day 1-31, hour 0-23,
// minute 0-59, second 0-59). Pure function, any thread.

#include "core/lock/LockTime.h"

#include <QString>

#include <optional>

// "YYYY-MM-DD hh:mm:ss", or no text for a value that is not a moment.
std::optional<QString> lockTimeText(const LockTime &time);
