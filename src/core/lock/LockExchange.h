#pragma once

// One request and its reply carried through the transport library's
// FPUSBSend on a worker thread of its own. The library keeps process-wide,
// unguarded state, so every worker holds one transport gate (a mutex that
// lives as long as any worker) around its FPUSBSend: calls never overlap,
// and a new exchange waits behind a worker that an earlier time-out left
// inside the library. Each exchange owns a copy of its request and its own
// reply buffer, shared with its worker; the caller takes the reply only from
// the exchange it is waiting for, so a late answer of an abandoned exchange
// lands in that exchange's buffer alone. An exchange abandoned before its
// worker got the gate is never sent. start() and finish() are called by one
// thread, the one that waits.

#include "core/app/TransportBinding.h"
#include "core/lock/ExchangeDeviceLock.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

class LockExchange
{
  public:
    // Starts the worker for one exchange, which holds the device lock until
    // it has left the library. Empty when no thread could be started.
    static std::shared_ptr<LockExchange> start(FPUSBSendFn send,
                                               std::span<const std::uint8_t> request,
                                               ExchangeDeviceLock deviceLock = {});

    // Waits at most `limit` for the worker, counted from start(). On an
    // answer in time, copies the reply into `reply` and returns its length,
    // 0 for no reply (transport failure or empty reply). On time-out the
    // exchange is abandoned and the result is empty.
    std::optional<std::int32_t> finish(std::chrono::milliseconds limit,
                                       std::span<std::uint8_t> reply);

  private:
    explicit LockExchange(std::span<const std::uint8_t> request);
    void run(FPUSBSendFn send, std::mutex &gate);

    const std::vector<std::uint8_t> m_request;
    const std::chrono::steady_clock::time_point m_started;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    // Guarded by m_mutex:
    bool m_done = false;
    bool m_abandoned = false;
    std::unique_ptr<std::uint8_t[]> m_reply;
    std::int32_t m_replyLength = 0;
};

// True while a worker is inside the transport library, such as one that a
// time-out left waiting for a silent lock.
bool LockExchangeInFlight();
