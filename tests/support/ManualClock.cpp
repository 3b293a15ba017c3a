/*
 * Each clock puts back the one it replaced, so nested clocks must end in reverse order.
 */
#include "support/ManualClock.h"

#include "core/app/ProcessState.h"

ManualClock::ManualClock(const QDateTime &now) : m_now(now), m_previous(processState().clock)
{
    processState().clock = this;
}

ManualClock::~ManualClock()
{
    processState().clock = m_previous;
}
