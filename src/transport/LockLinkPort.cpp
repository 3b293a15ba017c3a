/*
 * Carries the port's operations as frames over one Unix stream socket, which stands for the open
 * device. Requests wait for their answer before returning, except the closing of a pipe, which
 * expects none. Answers are matched by order and type alone, so a timeout, a broken transfer or an
 * unexpected header drops the connection and forgets its pipes. After that, pipes, queries, reads
 * and writes fail until the device is opened again.
 */
#include "transport/LockLinkPort.h"

#include "transport/DeviceNames.h"
#include "transport/ReadWait.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace talon
{

using locklink::FrameType;

namespace
{

// Handles are local numbers that are not sent to the peer. The device has a fixed one and pipes
// count up from 2, so close() can tell them apart.
constexpr DevicePort::Handle kDeviceHandle = 1;
constexpr DevicePort::Handle kFirstPipeHandle = 2;

std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t *>(text.data()), text.size()};
}

} // namespace

LockLinkPort::LockLinkPort(std::string socketPath)
    : m_socketPath(std::move(socketPath)), m_nextPipe(kFirstPipeHandle)
{
}

LockLinkPort::~LockLinkPort()
{
    disconnect();
}

std::optional<DevicePort::Handle> LockLinkPort::open(std::string_view name)
{
    return isPipeName(name) ? openPipe(name) : openDevice(name);
}

std::optional<DevicePort::Handle> LockLinkPort::openDevice(std::string_view name)
{
    // The device opens without sharing, as the lock's driver does.
    if (m_socket >= 0 || !connectSocket())
        return std::nullopt;
    if (!sendFrame(FrameType::OpenDevice, bytesOf(name)) ||
        !receiveFlag(FrameType::OpenDeviceAnswer)) {
        // A socket left open here would make the next openDevice() refuse.
        disconnect();
        return std::nullopt;
    }
    return kDeviceHandle;
}

std::optional<DevicePort::Handle> LockLinkPort::openPipe(std::string_view name)
{
    // A refusal keeps the connection, so the caller can try again or use another name form on the
    // same device.
    if (m_socket < 0 || !sendFrame(FrameType::OpenPipe, bytesOf(name)) ||
        !receiveFlag(FrameType::OpenPipeAnswer))
        return std::nullopt;
    // disconnect() does not reset this counter, so a handle from an earlier connection does not
    // match a newer pipe.
    const Handle handle = m_nextPipe++;
    m_pipes.emplace(handle, std::string(name));
    return handle;
}

bool LockLinkPort::query(Handle device, std::span<std::uint8_t, kQueryRecordSize> record)
{
    if (m_socket < 0 || device != kDeviceHandle || !sendFrame(FrameType::Query, record))
        return false;
    // One flag byte, then the record: 13 bytes in all. The record is copied back even when the
    // flag reports failure.
    std::array<std::uint8_t, 1 + kQueryRecordSize> answer{};
    if (!receiveAnswer(FrameType::QueryAnswer, answer))
        return false;
    std::memcpy(record.data(), answer.data() + 1, kQueryRecordSize);
    return answer[0] == 1;
}

bool LockLinkPort::read(Handle pipe, std::span<std::uint8_t> buffer)
{
    if (!isOpenPipe(pipe) || buffer.size() > locklink::kMaxPayload)
        return false;
    // The request carries only the byte count: 64 is sent as 64, 0, 0, 0. The frame type, not the
    // handle, tells the peer which direction is meant.
    std::array<std::uint8_t, 4> count{};
    locklink::putLe32(count.data(), static_cast<std::uint32_t>(buffer.size()));
    if (!sendFrame(FrameType::Read, count))
        return false;
    const auto header = receiveHeader();
    if (!header)
        return false;
    // An empty failure frame is a complete answer, so the stream is still in step and the
    // connection stays.
    if (header->type == FrameType::ReadFailed && header->length == 0)
        return false;
    // A header announcing 32 bytes when 64 were asked for would leave the stream out of step with
    // the requests, so the connection goes.
    if (header->type != FrameType::ReadAnswer || header->length != buffer.size()) {
        disconnect();
        return false;
    }
    return receiveBytes(buffer);
}

bool LockLinkPort::write(Handle pipe, std::span<const std::uint8_t> bytes)
{
    return isOpenPipe(pipe) && bytes.size() <= locklink::kMaxPayload &&
           sendFrame(FrameType::Write, bytes) && receiveFlag(FrameType::WriteAnswer);
}

void LockLinkPort::close(Handle handle)
{
    if (handle == kDeviceHandle) {
        disconnect();
        return;
    }
    const auto pipe = m_pipes.find(handle);
    if (pipe == m_pipes.end())
        return;
    if (m_socket >= 0)
        sendFrame(FrameType::ClosePipe, bytesOf(pipe->second));
    m_pipes.erase(pipe);
}

bool LockLinkPort::connectSocket()
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its terminating zero, which the copy below includes: where sun_path
    // has 108 bytes, 107 characters is the longest path.
    if (m_socketPath.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, m_socketPath.c_str(), m_socketPath.size() + 1);

    m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return false;
    int result;
    do
        result = ::connect(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    while (result < 0 && errno == EINTR);
    if (result < 0) {
        disconnect();
        return false;
    }
    return true;
}

void LockLinkPort::disconnect()
{
    // May be called again without harm: the descriptor is closed only while it is set, and is then
    // marked as gone.
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    m_pipes.clear();
}

bool LockLinkPort::isOpenPipe(Handle pipe) const
{
    return m_socket >= 0 && m_pipes.contains(pipe);
}

bool LockLinkPort::sendFrame(FrameType type, std::span<const std::uint8_t> payload)
{
    const auto frame = locklink::encodeFrame(type, payload);
    std::size_t sent = 0;
    // A stream socket may take only part of a frame, so the loop goes on from the first unsent
    // byte; a 64-byte packet makes a frame of 69.
    while (sent < frame.size()) {
        // No SIGPIPE when the peer has gone: the write just fails.
        const ssize_t n = ::send(m_socket, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            disconnect();
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool LockLinkPort::receiveBytes(std::span<std::uint8_t> buffer)
{
    // One deadline covers the whole buffer, so bytes trickling in do not extend it. Header and
    // payload are received by separate calls, and each gets a full wait.
    const auto deadline = std::chrono::steady_clock::now() + kReadWait;
    std::size_t received = 0;
    while (received < buffer.size()) {
        if (!awaitBytes(deadline)) {
            disconnect(); // a late answer must not be read as the next one
            return false;
        }
        const ssize_t n = ::recv(m_socket, buffer.data() + received, buffer.size() - received, 0);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means that the peer closed the connection before the buffer was full.
        if (n <= 0) {
            disconnect();
            return false;
        }
        received += static_cast<std::size_t>(n);
    }
    return true;
}

bool LockLinkPort::awaitBytes(std::chrono::steady_clock::time_point deadline) const
{
    pollfd incoming{m_socket, POLLIN, 0};
    for (;;) {
        // Worked out anew on each round, so an interrupted poll does not restart the wait.
        // Rounding up makes a remaining 0.4 ms wait 1 ms instead of counting as expired.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        const int ready = ::poll(&incoming, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true; // bytes, or a hang-up that recv reports
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

std::optional<locklink::FrameHeader> LockLinkPort::receiveHeader()
{
    std::array<std::uint8_t, locklink::kHeaderSize> bytes{};
    if (!receiveBytes(bytes))
        return std::nullopt;
    const auto header = locklink::decodeHeader(bytes);
    // With an unknown type or an oversized length there is no telling where the next frame starts.
    if (!header)
        disconnect();
    return header;
}

bool LockLinkPort::receiveAnswer(FrameType type, std::span<std::uint8_t> payload)
{
    const auto header = receiveHeader();
    if (!header)
        return false;
    if (header->type != type || header->length != payload.size()) {
        disconnect();
        return false;
    }
    return receiveBytes(payload);
}

bool LockLinkPort::receiveFlag(FrameType type)
{
    std::array<std::uint8_t, 1> flag{};
    // False covers two cases: a flag other than 1, which keeps the connection, and a failed
    // receive, which has dropped it.
    return receiveAnswer(type, flag) && flag[0] == 1;
}

} // namespace talon
