/*
 * Connects to a Unix socket and writes messages to it, each a pair of int32 values with pixels
 * after them for an image; both senders go through sendAll() and need connectTo() to have
 * succeeded.
 */
#include "VirtualImageFeed.h"

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

VirtualImageFeed::~VirtualImageFeed()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

bool VirtualImageFeed::connectTo(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating null must fit too, hence >= here and size() + 1 in the copy below.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    return m_socket >= 0 &&
           ::connect(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
}

bool VirtualImageFeed::sendImage(const std::vector<std::uint8_t> &pixels, int width, int height)
{
    const std::int32_t size[2] = {width, height};
    return sendAll(size, sizeof size) && sendAll(pixels.data(), pixels.size());
}

bool VirtualImageFeed::sendStatus(std::int32_t kind, std::int32_t code)
{
    const std::int32_t message[2] = {kind, code};
    return sendAll(message, sizeof message);
}

bool VirtualImageFeed::sendAll(const void *data, std::size_t length)
{
    const auto *bytes = static_cast<const std::uint8_t *>(data);
    while (length > 0) {
        // A stream socket may take only part of the data, so the loop goes on from there;
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE.
        const ssize_t sent = ::send(m_socket, bytes, length, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes += sent;
        length -= static_cast<std::size_t>(sent);
    }
    return true;
}
