#pragma once

// The lock's side of the USB link, as the test doubles of both device ports
// play it: answers to connect, disconnect and transfer headers, the request,
// the transfer status, and the reply after the acknowledgement (in two parts
// above 65536 bytes). It keeps what the PC wrote. Not thread-safe: its owner
// serialises access.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class ScriptedLock
{
  public:
    using Bytes = std::vector<std::uint8_t>;

    struct Behaviour {
        Bytes reply;                                // the answer to every request
        std::optional<std::int32_t> reportedLength; // the status length, else reply size
        std::uint8_t headerAnswerKind = 1;
        std::uint8_t headerAnswerCode = 0xF0;
        std::uint8_t statusKind = 5;
        std::uint8_t statusCode = 0xF0;
        std::uint32_t queryData = 1; // the word the device query returns
    };

    void setBehaviour(const Behaviour &behaviour) { m_behaviour = behaviour; }
    const Behaviour &behaviour() const { return m_behaviour; }

    // A new connection: nothing pending, nothing expected.
    void restart();
    // The PC wrote these bytes to the write pipe.
    void write(std::span<const std::uint8_t> bytes);
    // Bytes the lock has ready for the read pipe.
    std::size_t available() const { return m_outbox.size(); }
    // Takes up to count of them.
    Bytes take(std::size_t count);

    const std::vector<Bytes> &requests() const { return m_requests; }
    const std::vector<Bytes> &controlPackets() const { return m_controlPackets; }

  private:
    void handleControlPacket(std::span<const std::uint8_t> packet);
    void send(std::span<const std::uint8_t> bytes);

    Behaviour m_behaviour;
    Bytes m_outbox;
    std::optional<std::uint32_t> m_requestLength; // set by an accepted header
    bool m_awaitingAck = false;
    Bytes m_replyRest; // the second part, sent after another acknowledgement
    std::vector<Bytes> m_requests;
    std::vector<Bytes> m_controlPackets;
};
