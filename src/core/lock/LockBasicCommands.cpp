/*
 * Wraps three simple exchanges with the lock, each of which prepares the shared request area,
 * sends it and reads the shared reply area at once, before another exchange can replace it. Only
 * the version query tells the user about a missing reply.
 */
#include "core/lock/LockBasicCommands.h"

#include "core/app/Prompter.h"
#include "core/lock/LockChannel.h"

#include <algorithm>

std::int32_t GetLockFirmwareVersion(QString &text)
{
    beginLockRequest(LockCommand::Version);
    const std::int32_t length = SendLockCommand();
    if (length == 0) {
        showDirectMessage(kConnectLockText);
        return 0;
    }
    text = QString::asprintf("Ver %d.%d", ReplyArea()[2], ReplyArea()[3]);
    return length;
}

std::int32_t SetLockClock(const LockTime &time)
{
    beginLockRequest(LockCommand::SetClock);
    std::ranges::copy(encodeLockTime(time), RequestArea().begin() + 1);
    return SendLockCommand();
}

std::int32_t GetLockClock(LockTime &time)
{
    beginLockRequest(LockCommand::GetClock);
    // The eight time bytes behind the command code are filled with 0xFF, making up the command's
    // fixed length of 9.
    std::fill_n(RequestArea().begin() + 1, kLockTimeSize, 0xFF);
    const std::int32_t length = SendLockCommand();
    if (length != 0)
        time = decodeLockTime(ReplyArea().subspan<1, kLockTimeSize>());
    return length;
}
