#pragma once

// Asks from a second thread whether the database lock is free at this
// moment (the lock is recursive, so the calling thread could always enter).

#include "core/app/ProcessState.h"

#include <thread>

inline bool databaseLockFreeForOthers()
{
    std::recursive_mutex *lock = processState().db.lock.get();
    bool free = false;
    std::thread other([&] {
        free = lock->try_lock();
        if (free)
            lock->unlock();
    });
    other.join();
    return free;
}
