#pragma once

// The lock command channel, the program's only road to the lock. A caller
// starts a request with beginLockRequest, writes its parameters into
// RequestArea (adding a payload's length to RequestLength), and calls
// SendLockCommand; the reply is then in ReplyArea and ReplyLength. The areas
// live in the process state. Everything here runs on the user-interface
// thread, one exchange at a time: SendLockCommand blocks it for at most
// kLockReplyWait while a worker thread carries the exchange through the
// transport library (LockExchange.h).

#include "core/lock/LockAreas.h"
#include "core/lock/LockCommand.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <span>

// How long the channel waits for the lock's answer.
inline constexpr std::chrono::milliseconds kLockReplyWait{8000};

// The channel's warning when the lock did not answer within kLockReplyWait.
inline const QString kLockTimeoutText = QStringLiteral("The lock did not answer in time.");

// What a caller tells the user when an exchange brought no reply.
inline const QString kConnectLockText =
    QStringLiteral("Please connect the USB cable with the lock!");

std::span<std::uint8_t, kLockAreaSize> RequestArea();
std::int32_t &RequestLength();
std::span<std::uint8_t, kLockAreaSize> ReplyArea();
std::int32_t &ReplyLength();

// Clears the whole request area, writes the command code into byte 0 and
// sets RequestLength to the command's fixed length.
void beginLockRequest(LockCommand command);

// Sends RequestLength bytes of RequestArea and returns the reply length: 0
// when no reply arrived (transport failure, empty reply, or time-out, which
// shows kLockTimeoutText in a warning box captioned "Vigilo Ver 2.0"). An
// exchange abandoned at its time-out still holds the transport until the
// library's own read wait ends it; the next exchange queues behind it. A RequestLength
// outside the area, or no bound transport, sends nothing and gives 0.
std::int32_t SendLockCommand();
