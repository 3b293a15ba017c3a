/*
 * Carries one request at a time from the shared request area to the lock and brings the reply back
 * into the shared reply area. A caller prepares the request, adds its parameters and then sends;
 * preparing must come first because it clears the area.
 */
#include "core/lock/LockChannel.h"

#include "core/app/ProcessState.h"
#include "core/app/Prompter.h"
#include "core/lock/LockExchange.h"

#include <algorithm>
#include <utility>

namespace
{

LockAreas &areas()
{
    return processState().lock;
}

} // namespace

std::span<std::uint8_t, kLockAreaSize> RequestArea()
{
    return std::span<std::uint8_t, kLockAreaSize>(areas().request.data(), kLockAreaSize);
}

std::int32_t &RequestLength()
{
    return areas().requestLength;
}

std::span<std::uint8_t, kLockAreaSize> ReplyArea()
{
    return std::span<std::uint8_t, kLockAreaSize>(areas().reply.data(), kLockAreaSize);
}

std::int32_t &ReplyLength()
{
    return areas().replyLength;
}

void beginLockRequest(LockCommand command)
{
    std::ranges::fill(RequestArea(), 0);
    RequestArea()[0] = static_cast<std::uint8_t>(command);
    RequestLength() = lockCommandInfo(command).fixedLength;
}

std::int32_t SendLockCommand()
{
    // Resetting the length first makes each early return below leave "no reply", though the area
    // still holds older bytes.
    ReplyLength() = 0;
    const FPUSBSendFn send = processState().transport.send;
    const std::int32_t length = RequestLength();
    if (!send || length < 0 || length > static_cast<std::int32_t>(kLockAreaSize))
        return 0;

    // Only the library bound by file name reaches a device that another
    // process may share.
    ExchangeDeviceLock device;
    if (processState().transport.module) {
        device = ExchangeDeviceLock::take(kDeviceBusyWait);
        if (device.outcome() == ExchangeDeviceLock::Outcome::Busy) {
            showDirectMessage(kLockBusyText);
            return 0;
        }
    }
    // The exchange copies the request and takes over the device lock, so a worker that outlives
    // the time-out needs neither the area nor this function. The reply wait starts here, on top of
    // any wait for the device.
    const auto exchange = LockExchange::start(send, RequestArea().first(length), std::move(device));
    if (!exchange)
        return 0;
    const std::optional<std::int32_t> replyLength = exchange->finish(kLockReplyWait, ReplyArea());
    // An empty result means time-out; a failed transport call gives 0 instead and shows no message
    // here.
    if (!replyLength) {
        showDirectMessage(kLockTimeoutText);
        return 0;
    }
    ReplyLength() = *replyLength;
    return *replyLength;
}
