/*
 * Accepts one connection at a time on a worker thread, reads each frame as header and payload, and
 * passes it to `handleFrame`, which logs it and answers from the connection's state and the
 * scripted lock. A false result on the way ends the connection. Script, lock and log are shared
 * with the test's thread under `m_mutex`, and `m_changed` tells waiting tests that a connection
 * has ended. A byte in the stop pipe ends the thread, because the waits for connections and for
 * frames watch that pipe too.
 */
#include "LockLinkPeer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <set>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using locklink::FrameType;

namespace
{

const std::string kDeviceName = "\\\\.\\pinpad0";

bool sendAll(int socket, const std::uint8_t *data, std::size_t size)
{
    while (size > 0) {
        // `send` may take only part of the data, hence the loop. `MSG_NOSIGNAL` turns a connection
        // closed by the other side into an error return instead of a SIGPIPE that would end the
        // test process.
        const ssize_t n = ::send(socket, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool sendFrame(int socket, FrameType type, std::span<const std::uint8_t> payload)
{
    const auto frame = locklink::encodeFrame(type, payload);
    return sendAll(socket, frame.data(), frame.size());
}

bool sendFlag(int socket, FrameType type, bool flag)
{
    const std::uint8_t byte = flag ? 1 : 0;
    return sendFrame(socket, type, {&byte, 1});
}

bool receiveAll(int socket, std::uint8_t *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::recv(socket, data, size, 0);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means that the other side closed, which ends the connection just as an error does.
        // A size of 0 never gets here and succeeds, as empty payloads need.
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string text(const LockLinkPeer::Bytes &payload)
{
    return {payload.begin(), payload.end()};
}

} // namespace

// Lives as long as one socket connection, so open pipes and the read count start afresh with each
// one.
struct LockLinkPeer::Connection {
    int socket = -1;
    bool deviceOpen = false;
    std::set<std::string> pipes;
    int reads = 0;

    bool hasPipe(std::string_view suffix) const
    {
        // Matching the end of the name accepts both forms: `\0\0\0\82` and `\82` after the device
        // name.
        return std::any_of(pipes.begin(), pipes.end(),
                           [suffix](const std::string &name) { return name.ends_with(suffix); });
    }
};

LockLinkPeer::LockLinkPeer()
{
    // `mkdtemp` writes the chosen name over the X characters, so this must be a writable array.
    char folder[] = "/tmp/talon-peer-XXXXXX";
    if (!::mkdtemp(folder))
        throw std::runtime_error("mkdtemp failed");
    m_folder = folder;
    m_socketPath = m_folder + "/lock.sock";

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds; the zeroed structure supplies the
    // terminator.
    std::strncpy(address.sun_path, m_socketPath.c_str(), sizeof address.sun_path - 1);
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0 ||
        ::bind(m_listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 4) != 0 || ::pipe(m_stopPipe) != 0)
        throw std::runtime_error("cannot listen on " + m_socketPath);
    // Started last, because the thread uses the listener and the stop pipe at once.
    m_thread = std::thread([this] { run(); });
}

LockLinkPeer::~LockLinkPeer()
{
    const char stop = 's';
    // The byte is never read out, so the pipe stays readable and stops `serve` first and then
    // `run`. The join must come before the closes, as the thread still uses these descriptors.
    [[maybe_unused]] const auto written = ::write(m_stopPipe[1], &stop, 1);
    m_thread.join();
    ::close(m_listener);
    ::close(m_stopPipe[0]);
    ::close(m_stopPipe[1]);
    ::unlink(m_socketPath.c_str());
    ::rmdir(m_folder.c_str());
}

void LockLinkPeer::setScript(const Script &script)
{
    const std::lock_guard lock(m_mutex);
    m_script = script;
    m_lock.setBehaviour(script);
}

LockLinkPeer::Log LockLinkPeer::log() const
{
    const std::lock_guard lock(m_mutex);
    Log log = m_log;
    log.requests = m_lock.requests();
    log.controlPackets = m_lock.controlPackets();
    return log;
}

bool LockLinkPeer::waitForDisconnects(int count) const
{
    std::unique_lock lock(m_mutex);
    // Returns at once if enough connections have already ended, and false after five seconds.
    return m_changed.wait_for(lock, std::chrono::seconds(5),
                              [&] { return m_log.disconnects >= count; });
}

// Waits for the socket or for the stop signal; false on stop.
bool LockLinkPeer::waitReadable(int socket) const
{
    std::array<pollfd, 2> fds = {pollfd{socket, POLLIN, 0}, pollfd{m_stopPipe[0], POLLIN, 0}};
    while (::poll(fds.data(), fds.size(), -1) < 0)
        if (errno != EINTR)
            return false;
    // Stop wins when both are readable. A hang-up on the socket also returns true, and the next
    // receive then finds the end.
    return (fds[1].revents & POLLIN) == 0;
}

void LockLinkPeer::run()
{
    while (waitReadable(m_listener)) {
        const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        {
            // Held only for the counters: `handleFrame` takes the same mutex while `serve` runs,
            // and it is not recursive.
            const std::lock_guard lock(m_mutex);
            ++m_log.connections;
            m_lock.restart();
        }
        serve(socket);
        ::close(socket);
        {
            const std::lock_guard lock(m_mutex);
            ++m_log.disconnects;
        }
        m_changed.notify_all();
    }
}

void LockLinkPeer::serve(int socket)
{
    Connection connection;
    connection.socket = socket;
    while (waitReadable(socket)) {
        std::array<std::uint8_t, locklink::kHeaderSize> header{};
        if (!receiveAll(socket, header.data(), header.size()))
            return;
        const auto decoded = locklink::decodeHeader(header);
        if (!decoded)
            return;
        // `decodeHeader` has already refused lengths above one mebibyte, which bounds this
        // allocation.
        Bytes payload(decoded->length);
        if (!receiveAll(socket, payload.data(), payload.size()))
            return;
        if (!handleFrame(connection, decoded->type, payload))
            return;
    }
}

bool LockLinkPeer::handleFrame(Connection &connection, FrameType type, const Bytes &payload)
{
    // Held until the answer is sent, so a frame is in the log by the time the PC sees its answer.
    std::unique_lock lock(m_mutex);
    m_log.frames += static_cast<char>(type);
    const int socket = connection.socket;
    switch (type) {
    case FrameType::OpenDevice: {
        m_log.opened.push_back(text(payload));
        connection.deviceOpen = !m_script.refuseDevice && text(payload) == kDeviceName;
        return sendFlag(socket, FrameType::OpenDeviceAnswer, connection.deviceOpen);
    }
    case FrameType::OpenPipe: {
        const std::string name = text(payload);
        // Logged before the decision, so refused names count as tries too.
        m_log.opened.push_back(name);
        const bool refused = !connection.deviceOpen ||
                             (m_script.refuseFirstPipeForm && name.find("\\0\\0\\0") != name.npos);
        if (!refused)
            connection.pipes.insert(name);
        return sendFlag(socket, FrameType::OpenPipeAnswer, !refused);
    }
    case FrameType::ClosePipe:
        m_log.closedPipes.push_back(text(payload));
        connection.pipes.erase(text(payload));
        // Closing has no answer frame, so the PC must not wait for one.
        return true;
    case FrameType::Query: {
        // One status byte, then the query echoed back. For the 12-byte query the last four bytes,
        // 9 to 12 of the answer, are replaced by the scripted data. Status and data are
        // independent, so a successful query can still report zero.
        Bytes answer(1 + payload.size(), 0);
        answer[0] = connection.deviceOpen && payload.size() == 12 ? 1 : 0;
        std::copy(payload.begin(), payload.end(), answer.begin() + 1);
        if (answer.size() == 13)
            locklink::putLe32(answer.data() + 9, m_lock.behaviour().queryData);
        return sendFrame(socket, FrameType::QueryAnswer, answer);
    }
    case FrameType::Write:
        if (!connection.hasPipe("\\02"))
            return sendFlag(socket, FrameType::WriteAnswer, false);
        m_lock.write(payload);
        return sendFlag(socket, FrameType::WriteAnswer, true);
    case FrameType::Read:
        if (payload.size() != 4)
            return false;
        return handleRead(connection, locklink::getLe32(payload.data()));
    default:
        return false; // not a frame the PC sends
    }
}

bool LockLinkPeer::handleRead(Connection &connection, std::uint32_t count)
{
    m_log.readCounts.push_back(count);
    ++connection.reads;
    // Reads count from 1, so the default `faultOnRead` of 0 never matches.
    if (m_script.fault != Fault::None && connection.reads == m_script.faultOnRead)
        return playFault(connection.socket, count);
    // A read that asks for too much takes nothing, so the bytes stay for a later read.
    if (!connection.hasPipe("\\82") || m_lock.available() < count)
        return sendFrame(connection.socket, FrameType::ReadFailed, {});
    return sendFrame(connection.socket, FrameType::ReadAnswer, m_lock.take(count));
}

// Returns false when the connection is to end.
bool LockLinkPeer::playFault(int socket, std::uint32_t count)
{
    switch (m_script.fault) {
    case Fault::ReadFails:
        return sendFrame(socket, FrameType::ReadFailed, {});
    case Fault::CloseMidFrame: {
        std::array<std::uint8_t, locklink::kHeaderSize> header{'r'};
        locklink::putLe32(header.data() + 1, count);
        sendAll(socket, header.data(), header.size());
        // For a 64-byte read the header promises 64 and only 32 follow before the connection ends.
        const Bytes half(count / 2, 0x5A);
        sendAll(socket, half.data(), half.size());
        return false;
    }
    case Fault::OversizedPayload: {
        std::array<std::uint8_t, locklink::kHeaderSize> header{'r'};
        // One byte above the limit, with no payload sent: the length alone has to make the PC give
        // up.
        locklink::putLe32(header.data() + 1, locklink::kMaxPayload + 1);
        sendAll(socket, header.data(), header.size());
        return true; // the PC must drop the connection by itself
    }
    case Fault::UnknownFrame: {
        // The length is a valid 0, so the type is the only thing wrong with this frame.
        const std::array<std::uint8_t, locklink::kHeaderSize> header{'x', 0, 0, 0, 0};
        sendAll(socket, header.data(), header.size());
        return true;
    }
    case Fault::None:
        break;
    }
    return true;
}
