#pragma once

// The lock's clock: it runs on from the last set value at the pace of the
// host clock, kept as an offset from the host's local wall time. Times are
// wall times without a zone (carried in UTC QDateTimes so that no daylight
// saving shift touches them). Free functions without state of their own.

#include <QDateTime>

#include <cstdint>
#include <optional>

namespace locksim
{

inline constexpr std::size_t kLockTimeSize = 8;

// The lock's current time for the given offset.
QDateTime lockNow(std::int64_t offsetSeconds);

// The offset that makes the clock show the 8-byte LockTime now; empty when
// the bytes do not form a moment. A second of 60 (the PC sends second + 1)
// rolls over into the next minute.
std::optional<std::int64_t> offsetForLockTime(const std::uint8_t *lockTime);

// Writes the 8-byte LockTime of a moment; byte 7 is 0.
void encodeLockTime(const QDateTime &moment, std::uint8_t *out);

} // namespace locksim
