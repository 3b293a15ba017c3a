#pragma once

// Spreads the benchmark's work over a few threads. Each thread has a
// backend of its own, of the kind the FPM... calls go to, so that no
// backend is used by two threads at once.

#include "fplib/MinutiaeSource.h"

#include <functional>

class FpmBackend;

class Workers
{
  public:
    Workers(int threads, MinutiaeSource source);

    int threads() const { return m_threads; }
    MinutiaeSource source() const { return m_source; }

    // Calls job(i, backend) for i = 0 .. count-1, in any order.
    void run(int count, const std::function<void(int, FpmBackend &)> &job) const;

  private:
    int m_threads;
    MinutiaeSource m_source;
};
