#pragma once

// The device port over the lock link: a Unix stream socket to a lock emulator
// or test peer, one connection per device open, each operation one frame and
// its answer. A connection that breaks, answers out of turn or stays silent
// for kReadWait fails the operation and is dropped, so nothing after it
// reads a stale frame. Blocking otherwise; one caller at a time.

#include <chrono>
#include <map>
#include <string>

#include "transport/DevicePort.h"
#include "transport/LockLinkFrame.h"

namespace talon
{

class LockLinkPort : public DevicePort
{
  public:
    explicit LockLinkPort(std::string socketPath);
    ~LockLinkPort() override;
    LockLinkPort(const LockLinkPort &) = delete;
    LockLinkPort &operator=(const LockLinkPort &) = delete;

    std::optional<Handle> open(std::string_view name) override;
    bool query(Handle device, std::span<std::uint8_t, kQueryRecordSize> record) override;
    bool read(Handle pipe, std::span<std::uint8_t> buffer) override;
    bool write(Handle pipe, std::span<const std::uint8_t> bytes) override;
    void close(Handle handle) override;

  private:
    std::optional<Handle> openDevice(std::string_view name);
    std::optional<Handle> openPipe(std::string_view name);
    bool connectSocket();
    void disconnect();
    bool isOpenPipe(Handle pipe) const;
    bool sendFrame(locklink::FrameType type, std::span<const std::uint8_t> payload);
    bool receiveBytes(std::span<std::uint8_t> buffer);
    // Waits until the socket has bytes (or has hung up); false at the deadline.
    bool awaitBytes(std::chrono::steady_clock::time_point deadline) const;
    std::optional<locklink::FrameHeader> receiveHeader();
    // The answer's payload when it has the expected type and length.
    bool receiveAnswer(locklink::FrameType type, std::span<std::uint8_t> payload);
    // A one-byte answer: true when it says 1.
    bool receiveFlag(locklink::FrameType type);

    std::string m_socketPath;
    int m_socket = -1;
    std::map<Handle, std::string> m_pipes;
    Handle m_nextPipe = 0;
};

} // namespace talon
