/*
 * Plays a card towards vpcd over a local TCP connection. The constructor connects and starts a
 * thread that reads framed messages, answers the ATR request and each command, and records the
 * commands. The test's thread reads them under the mutex and ends the session with stop(), which
 * the destructor also calls.
 */
#include "support/VirtualCard.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// A T=1 card with no historical bytes: TS, T0, TD1, TD2, TCK.
const std::vector<std::uint8_t> kAtr = {0x3B, 0x80, 0x80, 0x01, 0x01};

constexpr std::uint8_t kGetAtr = 0x04;

bool receiveExactly(int socket, std::uint8_t *data, std::size_t size)
{
    // One recv may bring only part of a message, so this loops; 0 means that the peer has closed.
    while (size > 0) {
        const ssize_t got = ::recv(socket, data, size, 0);
        if (got <= 0)
            return false;
        data += got;
        size -= std::size_t(got);
    }
    return true;
}
} // namespace

VirtualCard::VirtualCard(std::vector<std::uint8_t> answer, Removal removal, std::uint16_t port)
    : m_answer(std::move(answer)), m_removal(removal)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0)
        return;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return;
    }
    // Set before the thread starts, because serve() reads it. After a failed connect it stays -1
    // and stop() has nothing to do.
    m_socket = fd;
    m_thread = std::thread(&VirtualCard::serve, this);
}

VirtualCard::~VirtualCard()
{
    stop();
}

void VirtualCard::stop()
{
    if (m_socket < 0)
        return;
    // Wakes the serving thread's receive; vpcd sees the card leave.
    ::shutdown(m_socket, SHUT_RDWR);
    // Joined before the close, so the thread never uses a closed descriptor.
    m_thread.join();
    ::close(m_socket);
    m_socket = -1;
}

std::vector<std::vector<std::uint8_t>> VirtualCard::commands() const
{
    const std::lock_guard lock(m_mutex);
    return m_commands;
}

void VirtualCard::serve()
{
    for (;;) {
        std::uint8_t header[2];
        if (!receiveExactly(m_socket, header, sizeof header))
            return;
        // Big-endian: the bytes 01 02 give 0x0102, 258 bytes.
        const std::size_t size = std::size_t(header[0]) << 8 | header[1];
        std::vector<std::uint8_t> message(size);
        if (!receiveExactly(m_socket, message.data(), message.size()))
            return;
        if (message.size() == 1) {
            // Power off, power on and reset need no answer.
            if (message[0] == kGetAtr && !send(kAtr))
                return;
            continue;
        }
        {
            // Recorded before the answer goes out, so whoever has seen the answer finds the
            // command in commands().
            const std::lock_guard lock(m_mutex);
            m_commands.push_back(message);
        }
        // Only shut down here; stop() still joins the thread and closes the descriptor.
        if (m_removal == Removal::OnCommand) {
            ::shutdown(m_socket, SHUT_RDWR);
            return;
        }
        if (!send(m_answer))
            return;
    }
}

bool VirtualCard::send(const std::vector<std::uint8_t> &message)
{
    std::vector<std::uint8_t> frame{std::uint8_t(message.size() >> 8),
                                    std::uint8_t(message.size() & 0xFF)};
    frame.insert(frame.end(), message.begin(), message.end());
    // Without MSG_NOSIGNAL, a closed peer would end the test process with SIGPIPE.
    return ::send(m_socket, frame.data(), frame.size(), MSG_NOSIGNAL) == ssize_t(frame.size());
}
