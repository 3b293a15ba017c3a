#include "core/lock/LockExchange.h"

#include "core/lock/LockAreas.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace
{

// Guards the transport library. Every worker holds a share, so the gate
// outlives a worker that is still inside the library when the program ends.
std::shared_ptr<std::mutex> transportGate()
{
    static const auto gate = std::make_shared<std::mutex>();
    return gate;
}

} // namespace

LockExchange::LockExchange(std::span<const std::uint8_t> request)
    : m_request(request.begin(), request.end()), m_started(std::chrono::steady_clock::now())
{
}

std::shared_ptr<LockExchange> LockExchange::start(FPUSBSendFn send,
                                                  std::span<const std::uint8_t> request,
                                                  ExchangeDeviceLock deviceLock)
{
    std::shared_ptr<LockExchange> exchange(new LockExchange(request));
    try {
        // The device lock goes with the worker's function, when it returns.
        std::thread([exchange, send, gate = transportGate(), device = std::move(deviceLock)] {
            exchange->run(send, *gate);
        }).detach();
    } catch (const std::system_error &) {
        return nullptr;
    }
    return exchange;
}

void LockExchange::run(FPUSBSendFn send, std::mutex &gate)
{
    const std::lock_guard transport(gate);
    {
        const std::lock_guard lock(m_mutex);
        if (m_abandoned)
            return; // its caller has given up: the lock never sees this request
    }
    auto reply = std::make_unique_for_overwrite<std::uint8_t[]>(kLockAreaSize);
    std::int32_t length = 0;
    const std::int32_t result =
        send(m_request.data(), static_cast<std::int32_t>(m_request.size()), reply.get(), &length);
    // The library stores the length before it reads the reply, so a call that
    // failed afterwards leaves a length without a reply behind it.
    if (result == 0 || length <= 0 || length > static_cast<std::int32_t>(kLockAreaSize))
        length = 0;

    const std::lock_guard lock(m_mutex);
    m_reply = std::move(reply);
    m_replyLength = length;
    m_done = true;
    m_ended.notify_one();
}

std::optional<std::int32_t> LockExchange::finish(std::chrono::milliseconds limit,
                                                 std::span<std::uint8_t> reply)
{
    std::unique_lock lock(m_mutex);
    if (!m_ended.wait_until(lock, m_started + limit, [this] { return m_done; })) {
        m_abandoned = true;
        return std::nullopt;
    }
    const auto length = std::min(static_cast<std::size_t>(m_replyLength), reply.size());
    std::copy_n(m_reply.get(), length, reply.begin());
    m_reply.reset();
    return static_cast<std::int32_t>(length);
}

bool LockExchangeInFlight()
{
    const std::shared_ptr<std::mutex> gate = transportGate();
    if (!gate->try_lock())
        return true;
    gate->unlock();
    return false;
}
