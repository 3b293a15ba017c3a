#pragma once

// Spreads the benchmark's work over a few threads. Each thread has a
// backend of its own, the same one FPM... calls go to, so that the
// library's one-backend rule holds per thread.

#include <functional>

class FpmBackend;

class Workers
{
  public:
    explicit Workers(int threads);

    int threads() const { return m_threads; }

    // Calls job(i, backend) for i = 0 .. count-1, in any order.
    void run(int count, const std::function<void(int, FpmBackend &)> &job) const;

  private:
    int m_threads;
};
