#pragma once

// Holds the database lock for the life of a scope. Every helper takes it
// around its statement; code that runs its own statements on the connection
// (the multi-row lock senders) takes it for the whole of its loop. The lock
// is recursive, so a holder may call the helpers.

#include <mutex>

class DbLockGuard
{
  public:
    // Enters the database lock when start-up has created it.
    DbLockGuard();
    ~DbLockGuard();
    DbLockGuard(const DbLockGuard &) = delete;
    DbLockGuard &operator=(const DbLockGuard &) = delete;

  private:
    std::recursive_mutex *m_mutex;
};
