/*
 * Tests each field's range by itself and formats only if all pass; month lengths are not
 * considered, so day 31 passes in every month.
 */
#include "core/lock/LockTimeText.h"

std::optional<QString> lockTimeText(const LockTime &time)
{
    const bool valid = time.month >= 1 && time.month <= 12 && time.day >= 1 && time.day <= 31 &&
                       time.hour <= 23 && time.minute <= 59 && time.second <= 59;
    if (!valid)
        return std::nullopt;
    return QString::asprintf("%d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day,
                             time.hour, time.minute, time.second);
}
