#pragma once

// A clock for tests: installs itself as processState().clock for its
// lifetime and tells the time it is set to.

#include "core/app/Clock.h"

class ManualClock : public Clock
{
  public:
    explicit ManualClock(const QDateTime &now);
    ~ManualClock() override;
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;

    QDateTime now() const override { return m_now; }
    void set(const QDateTime &now) { m_now = now; }

  private:
    QDateTime m_now;
    Clock *m_previous;
};
