/*
 * Plays the lock's side of an exchange from a queue of answers, while the channel's worker and the
 * test run on different threads. One state object, guarded by one mutex, holds the queue, the
 * recorded requests and the count of calls inside. The condition variable serves both the latch
 * and the wait for idleness, so each waiter checks its own condition. The latch stays open until
 * the next reset.
 */
#include "FakeTransport.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace
{

struct FakeState {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<FakeAnswer> answers;
    std::vector<std::vector<std::uint8_t>> requests;
    bool latchOpen = false;
    int inside = 0;
    int maxInside = 0;
};

FakeState &state()
{
    static FakeState fake;
    return fake;
}

} // namespace

namespace FakeTransport
{

void reset()
{
    FakeState &fake = state();
    const std::lock_guard lock(fake.mutex);
    fake.answers.clear();
    fake.requests.clear();
    fake.latchOpen = false;
    // A call left over from an earlier test may still be inside and will count itself out later.
    // So `inside` is kept, and the maximum restarts from it instead of from zero.
    fake.maxInside = fake.inside;
}

void queue(FakeAnswer answer)
{
    const std::lock_guard lock(state().mutex);
    state().answers.push_back(std::move(answer));
}

void openLatch()
{
    const std::lock_guard lock(state().mutex);
    state().latchOpen = true;
    state().changed.notify_all();
}

bool waitIdle()
{
    std::unique_lock lock(state().mutex);
    return state().changed.wait_for(lock, std::chrono::seconds(5),
                                    [] { return state().inside == 0; });
}

std::vector<std::vector<std::uint8_t>> requests()
{
    const std::lock_guard lock(state().mutex);
    return state().requests;
}

int maxConcurrentCalls()
{
    const std::lock_guard lock(state().mutex);
    return state().maxInside;
}

std::int32_t send(const std::uint8_t *request, std::int32_t requestLength, std::uint8_t *reply,
                  std::int32_t *replyLength)
{
    FakeState &fake = state();
    std::unique_lock lock(fake.mutex);
    fake.maxInside = std::max(fake.maxInside, ++fake.inside);
    fake.requests.emplace_back(request, request + requestLength);
    FakeAnswer answer;
    if (fake.answers.empty()) {
        answer.result = 0;
    } else {
        answer = std::move(fake.answers.front());
        fake.answers.pop_front();
    }
    if (answer.waitForLatch)
        fake.changed.wait(lock, [&] { return fake.latchOpen; });
    // Sleeping with the mutex held would keep a second call from entering and hide the very
    // overlap that `maxInside` is meant to record.
    lock.unlock();

    // Stay inside for a moment, so that an overlapping call would be seen.
    std::this_thread::sleep_for(answer.delay + std::chrono::milliseconds(2));
    if (answer.length)
        *replyLength = *answer.length;
    std::ranges::copy(answer.reply, reply);

    lock.lock();
    --fake.inside;
    fake.changed.notify_all();
    return answer.result;
}

} // namespace FakeTransport
