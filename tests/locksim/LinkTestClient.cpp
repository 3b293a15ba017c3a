/*
 * Frames travel over a Unix stream socket: outgoing ones are encoded and pushed out by sendRaw,
 * incoming ones are collected by readExact, first a header of fixed size and then as many payload
 * bytes as it announces. The operations at the end pair one request frame with one answer frame
 * and check the answer's type and size. They share the descriptor m_fd, which is -1 while there is
 * no connection, so connectTo has to succeed before anything is sent.
 */
#include "LinkTestClient.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using locklink::FrameType;

LinkTestClient::~LinkTestClient()
{
    close();
}

bool LinkTestClient::connectTo(const std::string &path)
{
    close();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path of exactly sizeof(sun_path) characters is refused too, because the copy below also
    // needs room for the terminating zero.
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return false;
    if (::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
        close();
        return false;
    }
    return true;
}

void LinkTestClient::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Forgetting the number makes a second close() harmless; the destructor could otherwise close
    // a descriptor that has since been given to something else.
    m_fd = -1;
}

bool LinkTestClient::sendRaw(std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns writing to a closed connection into an error return; without it
        // SIGPIPE would end the test program. One call may take just part of the bytes, hence the
        // loop.
        const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool LinkTestClient::send(FrameType type, std::span<const std::uint8_t> payload)
{
    return sendRaw(locklink::encodeFrame(type, payload));
}

bool LinkTestClient::sendText(FrameType type, std::string_view text)
{
    return send(type, {reinterpret_cast<const std::uint8_t *>(text.data()), text.size()});
}

bool LinkTestClient::readExact(std::uint8_t *out, std::size_t count, int timeoutMs)
{
    // One deadline covers the whole count, so bytes that trickle in do not extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t done = 0;
    while (done < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd watch{m_fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&watch, 1, static_cast<int>(left.count())) <= 0)
            return false;
        const ssize_t n = ::recv(m_fd, out + done, count - done, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<LinkFrame> LinkTestClient::receive(int timeoutMs)
{
    std::array<std::uint8_t, locklink::kHeaderSize> head{};
    if (m_fd < 0 || !readExact(head.data(), head.size(), timeoutMs))
        return std::nullopt;
    const std::optional<locklink::FrameHeader> header = locklink::decodeHeader(head);
    if (!header)
        return std::nullopt;
    LinkFrame frame{header->type, std::vector<std::uint8_t>(header->length)};
    // The payload gets a fresh timeoutMs of its own, so a frame may take up to twice that. A
    // length of 0 succeeds without touching the socket.
    if (!readExact(frame.payload.data(), frame.payload.size(), timeoutMs))
        return std::nullopt;
    return frame;
}

std::vector<std::uint8_t> LinkTestClient::receiveUntilClosed(int timeoutMs)
{
    std::vector<std::uint8_t> bytes;
    std::uint8_t byte = 0;
    // Reading byte by byte keeps what came before the end or a time-out; the limit starts anew for
    // each byte.
    while (readExact(&byte, 1, timeoutMs))
        bytes.push_back(byte);
    return bytes;
}

bool LinkTestClient::closedByPeer(int timeoutMs)
{
    pollfd watch{m_fd, POLLIN, 0};
    if (::poll(&watch, 1, timeoutMs) <= 0)
        return false;
    std::uint8_t byte = 0;
    // Peeking leaves a waiting byte for a later receive. Only an orderly end gives 0, so unread
    // data in front of it makes this false.
    return ::recv(m_fd, &byte, 1, MSG_PEEK) == 0;
}

namespace
{

// Keeps "no proper answer" (empty) apart from "answered with failure" (false); a payload byte
// other than 1 counts as failure.
std::optional<bool> successByte(const std::optional<LinkFrame> &frame, FrameType expected)
{
    if (!frame || frame->type != expected || frame->payload.size() != 1)
        return std::nullopt;
    return frame->payload[0] == 1;
}

} // namespace

std::optional<bool> LinkTestClient::openDevice(std::string_view name)
{
    if (!sendText(FrameType::OpenDevice, name))
        return std::nullopt;
    return successByte(receive(), FrameType::OpenDeviceAnswer);
}

std::optional<bool> LinkTestClient::openPipe(std::string_view name)
{
    if (!sendText(FrameType::OpenPipe, name))
        return std::nullopt;
    return successByte(receive(), FrameType::OpenPipeAnswer);
}

std::optional<bool> LinkTestClient::write(std::span<const std::uint8_t> bytes)
{
    if (!send(FrameType::Write, bytes))
        return std::nullopt;
    return successByte(receive(), FrameType::WriteAnswer);
}

std::optional<std::vector<std::uint8_t>> LinkTestClient::read(std::uint32_t count, int timeoutMs)
{
    std::uint8_t payload[4];
    locklink::putLe32(payload, count);
    if (!send(FrameType::Read, payload))
        return std::nullopt;
    std::optional<LinkFrame> frame = receive(timeoutMs);
    if (!frame || frame->type != FrameType::ReadAnswer || frame->payload.size() != count)
        return std::nullopt;
    return std::move(frame->payload);
}
