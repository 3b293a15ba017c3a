#pragma once

// The lock's side of one connection's transfer sequence, over the bytes of
// the write pipe and the read pipe. Each write is one bulk transfer: a
// 64-byte control packet, or a piece of the request announced by the last
// transfer header. In order:
//   connect (kind 1, 0xA0) / disconnect (kind 1, 0xA1) -> kind 1, 0xF0
//   transfer header (kind 5, 0xA2, request length n)  -> kind 1, 0xF0
//   n request bytes                                    -> transfer status
//                                                         (kind 5, 0xF0, reply length L)
//   acknowledgement (64 zero bytes)                    -> the reply; above
//     65536 bytes only its first 65536, the rest after another acknowledgement.
// A control packet out of turn abandons the reply that waited for its
// acknowledgement. One thread only.

#include "locksim/LockDevice.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace locksim
{

inline constexpr std::size_t kControlPacketSize = 64;
inline constexpr std::size_t kMaxRequest = 524288;
inline constexpr std::size_t kMaxReply = 524288;
inline constexpr std::size_t kReplyPart = 65536;

class TransferSequence
{
  public:
    explicit TransferSequence(LockDevice &device) : m_device(device) {}

    // One write of the PC to the write pipe.
    void write(std::span<const std::uint8_t> bytes);

    // Bytes ready for the read pipe.
    std::size_t available() const { return m_out.size(); }
    std::vector<std::uint8_t> take(std::size_t count);

    // How many bytes may still go out before the connection is to be cut
    // (the fault switch); empty when no cut is due.
    std::optional<std::size_t> bytesBeforeCut() const { return m_cutAt; }

  private:
    enum class Phase { Idle, Request, Status, SecondPart };

    void controlPacket(std::span<const std::uint8_t> packet);
    void completeRequest();
    void sendReplyPart(std::size_t count);
    void queuePacket(std::uint8_t kind, std::uint8_t code, std::uint32_t length);

    LockDevice &m_device;
    Phase m_phase = Phase::Idle;
    std::size_t m_requestLength = 0;
    std::vector<std::uint8_t> m_request;
    std::vector<std::uint8_t> m_reply; // waiting for its acknowledgement
    std::size_t m_replySent = 0;
    std::vector<std::uint8_t> m_out;
    std::optional<std::size_t> m_cutAt;
};

} // namespace locksim
