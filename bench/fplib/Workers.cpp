/*
 * Runs numbered jobs on the calling thread and m_threads - 1 extra ones, all drawing indices from
 * one shared atomic counter.
 */
#include "Workers.h"

#include "fplib/SimulatedScanner.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

Workers::Workers(int threads, MinutiaeSource source)
    : m_threads(std::max(1, threads)), m_source(source)
{
}

void Workers::run(int count, const std::function<void(int, FpmBackend &)> &job) const
{
    std::atomic<int> next{0};
    auto work = [&] {
        SimulatedScanner backend;
        backend.setMinutiaeSource(m_source);
        backend.initialise();
        // The post-increment hands out each index once; a thread leaves when it draws count or
        // more.
        for (int i = next++; i < count; i = next++)
            job(i, backend);
        backend.release();
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < m_threads; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread &t : threads)
        t.join();
}
