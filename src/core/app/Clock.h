#pragma once

// The core's idea of "now". The program leaves processState().clock empty and
// gets the system's local time; a test installs a clock of its own so that
// dates (a new day at midnight, the current month) are testable. Read on the
// user-interface thread.

#include <QDateTime>

class Clock
{
  public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

// The installed clock's time, or the system's local time when none is installed.
QDateTime localNow();
