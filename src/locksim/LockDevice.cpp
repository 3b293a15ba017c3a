/*
 * Lets the processor build the true reply first and then bends its bytes as the fault switches
 * ask, so the reply faults leave the lock state alone. The fault counters live here and not in a
 * connection, so they run on when the PC reconnects.
 */
#include "locksim/LockDevice.h"

#include "locksim/ByteOrder.h"
#include "locksim/LockCommand.h"

#include <algorithm>

namespace locksim
{

namespace
{

constexpr std::chrono::seconds kQuietGap(60);
constexpr std::size_t kListCountOffset = 1;
constexpr std::size_t kListHeader = 9;

bool isUserListRequest(std::span<const std::uint8_t> request)
{
    return request.front() == command::kGetUser &&
           std::all_of(request.begin() + 1,
                       request.begin() + std::min<std::size_t>(9, request.size()),
                       [](std::uint8_t b) { return b == 0; });
}

} // namespace

std::vector<std::uint8_t> LockDevice::carryOut(std::span<const std::uint8_t> request)
{
    std::vector<std::uint8_t> reply = m_processor.process(request);
    // An empty request also ends here, which keeps the front() calls below valid.
    if (reply.empty())
        return reply;
    if (m_faults.overstateUserCount > 0 && isUserListRequest(request) &&
        reply.size() >= kListHeader) {
        const std::uint32_t held = getLe32(reply.data() + kListCountOffset);
        // Only the number changes: with 3 users held and 2 overstated it says 5, but 3 IDs follow.
        putLe32(reply.data() + kListCountOffset,
                held + static_cast<std::uint32_t>(m_faults.overstateUserCount));
    }
    if (m_faults.clockUnset && request.front() == command::kGetClock)
        std::fill(reply.begin() + 1, reply.end(), std::uint8_t{0xFF});
    return reply;
}

bool LockDevice::admitTransfer()
{
    // A negative value switches the fault off; 0 refuses from the first transfer.
    if (m_faults.failAfter < 0)
        return true;
    if (m_transfers >= m_faults.failAfter)
        return false;
    ++m_transfers;
    return true;
}

bool LockDevice::admitFirstPipeForm()
{
    if (m_firstFormRefusals >= m_faults.refuseFirstPipeForm)
        return true;
    ++m_firstFormRefusals;
    return false;
}

int LockDevice::takeAnswerDelay()
{
    // A negative count delays every exchange.
    if (m_faults.delayExchanges < 0)
        return m_faults.delayMs;
    if (m_delayedExchanges >= m_faults.delayExchanges)
        return 0;
    ++m_delayedExchanges;
    return m_faults.delayMs;
}

void LockDevice::noteFrame(bool deviceOpen)
{
    const auto now = std::chrono::steady_clock::now();
    // Any frame on any connection restarts the quiet time.
    if (deviceOpen && (!m_lastFrame || now - *m_lastFrame >= kQuietGap))
        m_processor.noteUsbConnection();
    m_lastFrame = now;
}

} // namespace locksim
