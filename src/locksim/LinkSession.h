#pragma once

// One connection of the lock link, from the lock's side: decodes the PC's
// frames, checks the device and pipe names as the lock's driver does,
// answers the device query, carries pipe writes and reads to the transfer
// sequence and encodes the answers. It does no I/O itself: the caller feeds
// it the bytes received and sends what it puts out, then closes the
// connection when it asks to. A bad frame (unknown or answer type, payload
// above 1 MiB) fails the connection. A read that asks for more bytes than
// the lock has to send stays unanswered, as on a real pipe; frames behind it
// are dropped. One thread only.

#include "locksim/TransferSequence.h"

#include "transport/LockLinkFrame.h"

#include <cstdint>
#include <span>
#include <vector>

namespace locksim
{

class LinkSession
{
  public:
    explicit LinkSession(LockDevice &device) : m_device(device), m_transfer(device) {}

    void receive(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> takeOutput();
    // True when the connection is to be closed once the output has gone.
    bool closing() const { return m_closing; }

  private:
    using Payload = std::span<const std::uint8_t>;

    void frame(locklink::FrameType type, Payload payload);
    void openDevice(Payload name);
    void openPipe(Payload name);
    void closePipe(Payload name);
    void query(Payload record);
    void writePipe(Payload bytes);
    void readPipe(Payload count);
    void answer(locklink::FrameType type, Payload payload);
    void answerByte(locklink::FrameType type, bool success);

    LockDevice &m_device;
    TransferSequence m_transfer;
    std::vector<std::uint8_t> m_in;
    std::vector<std::uint8_t> m_out;
    bool m_deviceOpen = false;
    bool m_readPipeOpen = false;
    bool m_writePipeOpen = false;
    bool m_stalled = false;
    bool m_closing = false;
};

} // namespace locksim
