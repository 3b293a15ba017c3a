/*
 * Looks up the clock on each call, so installing one takes effect at once.
 */
#include "core/app/Clock.h"

#include "core/app/ProcessState.h"

QDateTime localNow()
{
    if (const Clock *clock = processState().clock)
        return clock->now();
    return QDateTime::currentDateTime();
}
