#include "locksim/LockClock.h"

#include "locksim/ByteOrder.h"

namespace locksim
{

namespace
{

// The host's local wall time in whole seconds, so that the lock's clock
// ticks with the host's and shows a set value from the moment it is set.
// The offset and every reading both take it: a reading is the value set plus
// the host's seconds passed since, never less (an offset taken against a time
// with milliseconds would cut a second off).
QDateTime hostWallTime()
{
    const QDateTime local = QDateTime::currentDateTime();
    const QTime time = local.time();
    return QDateTime(local.date(), QTime(time.hour(), time.minute(), time.second()), Qt::UTC);
}

} // namespace

QDateTime lockNow(std::int64_t offsetSeconds)
{
    return hostWallTime().addSecs(offsetSeconds);
}

std::optional<std::int64_t> offsetForLockTime(const std::uint8_t *lockTime)
{
    const QDate date(getLe16(lockTime), lockTime[2], lockTime[3]);
    const int hour = lockTime[4];
    const int minute = lockTime[5];
    const int second = lockTime[6];
    if (!date.isValid() || date.year() < 1 || date.year() > 9999 || hour > 23 || minute > 59 ||
        second > 60)
        return std::nullopt;
    const QDateTime moment = QDateTime(date, QTime(hour, minute), Qt::UTC).addSecs(second);
    return hostWallTime().secsTo(moment);
}

void encodeLockTime(const QDateTime &moment, std::uint8_t *out)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    putLe16(out, static_cast<std::uint16_t>(date.year()));
    out[2] = static_cast<std::uint8_t>(date.month());
    out[3] = static_cast<std::uint8_t>(date.day());
    out[4] = static_cast<std::uint8_t>(time.hour());
    out[5] = static_cast<std::uint8_t>(time.minute());
    out[6] = static_cast<std::uint8_t>(time.second());
    out[7] = 0;
}

} // namespace locksim
