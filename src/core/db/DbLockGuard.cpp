/*
 * Locks the database mutex for a scope and unlocks the very one it locked.
 */
#include "core/db/DbLockGuard.h"

#include "core/app/ProcessState.h"

DbLockGuard::DbLockGuard() : m_mutex(processState().db.lock.get())
{
    if (m_mutex)
        m_mutex->lock();
}

DbLockGuard::~DbLockGuard()
{
    if (m_mutex)
        m_mutex->unlock();
}
