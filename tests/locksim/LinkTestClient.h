#pragma once

// The PC's end of one lock-link connection, for the emulator's tests: sends
// frames and waits for answers with a time limit, so that a lock that never
// answers fails a test instead of hanging it.

#include "transport/LockLinkFrame.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct LinkFrame {
    locklink::FrameType type;
    std::vector<std::uint8_t> payload;
};

class LinkTestClient
{
  public:
    LinkTestClient() = default;
    ~LinkTestClient();
    LinkTestClient(const LinkTestClient &) = delete;
    LinkTestClient &operator=(const LinkTestClient &) = delete;

    bool connectTo(const std::string &path);
    void close();

    bool sendRaw(std::span<const std::uint8_t> bytes);
    bool send(locklink::FrameType type, std::span<const std::uint8_t> payload);
    bool sendText(locklink::FrameType type, std::string_view text);
    // The next answer frame; empty on time-out, a closed connection or a bad frame.
    std::optional<LinkFrame> receive(int timeoutMs = 3000);
    // Every byte that arrives until the lock closes the connection (or the
    // time runs out).
    std::vector<std::uint8_t> receiveUntilClosed(int timeoutMs = 3000);
    // True when the lock closed the connection within the time.
    bool closedByPeer(int timeoutMs = 3000);

    // One operation each: the answer's success byte, or empty without an answer.
    std::optional<bool> openDevice(std::string_view name);
    std::optional<bool> openPipe(std::string_view name);
    std::optional<bool> write(std::span<const std::uint8_t> bytes);
    // Exactly count bytes, or empty on `e`, time-out or closing.
    std::optional<std::vector<std::uint8_t>> read(std::uint32_t count, int timeoutMs = 3000);

  private:
    bool readExact(std::uint8_t *out, std::size_t count, int timeoutMs);

    int m_fd = -1;
};
