/*
 * Runs the lock's half of the exchange as a state machine. write() routes each write by m_phase:
 * controlPacket() opens a request, the Request phase collects its bytes, completeRequest() has the
 * device carry them out and queues a status, and sendReplyPart() releases the reply as
 * acknowledgements arrive. Everything bound for the PC is appended to m_out and take() drains it
 * from the front, so answers leave in the order they were queued.
 */
#include "locksim/TransferSequence.h"

#include "locksim/ByteOrder.h"

#include <algorithm>

namespace locksim
{

namespace
{

constexpr std::uint8_t kKindAnswer = 1;
constexpr std::uint8_t kKindTransfer = 5;
constexpr std::uint8_t kCodeConnect = 0xA0;
constexpr std::uint8_t kCodeDisconnect = 0xA1;
constexpr std::uint8_t kCodeTransfer = 0xA2;
constexpr std::uint8_t kCodeAccepted = 0xF0;
constexpr std::uint8_t kCodeRefused = 0xFF;
// A peer that writes without ever reading fills the lock's send buffer;
// further writes are then dropped instead of piling up.
constexpr std::size_t kOutLimit = 2 * kMaxReply;

bool isAcknowledgement(std::span<const std::uint8_t> packet)
{
    return packet.size() == kControlPacketSize &&
           std::all_of(packet.begin(), packet.end(), [](std::uint8_t b) { return b == 0; });
}

} // namespace

void TransferSequence::write(std::span<const std::uint8_t> bytes)
{
    // Tested before the phase is looked at, so a dropped write changes no state. The size is the
    // one before this write, so m_out can pass the limit by what one write queues.
    if (m_out.size() >= kOutLimit)
        return;
    switch (m_phase) {
    case Phase::Request: {
        const std::size_t wanted = m_requestLength - m_request.size();
        // Bytes beyond the announced length are dropped: with 300 announced and 256 held, a write
        // of 64 gives 44 and loses 20.
        const auto piece = bytes.first(std::min(wanted, bytes.size()));
        m_request.insert(m_request.end(), piece.begin(), piece.end());
        if (m_request.size() == m_requestLength)
            completeRequest();
        return;
    }
    case Phase::Status:
    case Phase::SecondPart:
        if (isAcknowledgement(bytes)) {
            sendReplyPart(m_phase == Phase::Status ? kReplyPart : m_reply.size());
            return;
        }
        m_reply.clear();
        m_phase = Phase::Idle;
        controlPacket(bytes);
        return;
    case Phase::Idle:
        controlPacket(bytes);
        return;
    }
}

std::vector<std::uint8_t> TransferSequence::take(std::size_t count)
{
    count = std::min(count, m_out.size());
    std::vector<std::uint8_t> bytes(m_out.begin(), m_out.begin() + count);
    m_out.erase(m_out.begin(), m_out.begin() + count);
    // The cut is a distance from the front of m_out, so it shrinks with each take and stops at 0:
    // from 100, two takes of 64 leave 36, then 0.
    if (m_cutAt)
        *m_cutAt -= std::min(*m_cutAt, count);
    return bytes;
}

void TransferSequence::controlPacket(std::span<const std::uint8_t> packet)
{
    // Stray acknowledgements and unknown packets are ignored.
    if (packet.size() != kControlPacketSize)
        return;
    const std::uint8_t kind = packet[0];
    const std::uint8_t code = packet[4];
    if (kind == kKindAnswer && code == kCodeConnect) {
        m_device.processor().noteUsbConnection();
        queuePacket(kKindAnswer, kCodeAccepted, 0);
    } else if (kind == kKindAnswer && code == kCodeDisconnect) {
        queuePacket(kKindAnswer, kCodeAccepted, 0);
    } else if (kind == kKindTransfer && code == kCodeTransfer) {
        const std::uint32_t length = getLe32(packet.data() + 5);
        // admitTransfer() comes last, so it is not asked about a header that is refused anyway.
        if (m_device.faults().refuseHeader || length > kMaxRequest || !m_device.admitTransfer()) {
            queuePacket(kKindAnswer, kCodeRefused, 0);
            return;
        }
        queuePacket(kKindAnswer, kCodeAccepted, 0);
        m_request.clear();
        m_requestLength = length;
        m_phase = Phase::Request;
        // No request bytes will follow, so no later write could complete it.
        if (length == 0)
            completeRequest();
    }
}

void TransferSequence::completeRequest()
{
    m_phase = Phase::Idle;
    const FaultSwitches &faults = m_device.faults();
    const bool silent =
        m_request.empty() ? faults.neverAnswer.all() : faults.ignores(m_request.front());
    if (silent)
        return;
    m_reply = m_device.carryOut(m_request);
    m_request.clear();
    m_request.shrink_to_fit();
    // Resized before the status is queued, so the status announces this length too.
    if (faults.oversizeReply)
        m_reply.resize(kMaxReply + 1);
    // The phase stays Idle here, so an acknowledgement that follows brings no reply.
    if (faults.rejectStatus) {
        queuePacket(kKindTransfer, kCodeRefused, static_cast<std::uint32_t>(m_reply.size()));
        m_reply.clear();
        return;
    }
    queuePacket(kKindTransfer, kCodeAccepted, static_cast<std::uint32_t>(m_reply.size()));
    m_replySent = 0;
    m_phase = Phase::Status;
}

void TransferSequence::sendReplyPart(std::size_t count)
{
    // A reply of 100000 bytes goes out as 65536 and then 34464; an empty one gives a part of 0 and
    // ends the transfer.
    const std::size_t part = std::min(count, m_reply.size() - m_replySent);
    // Halfway into this part, counted after what is already queued: 64 bytes waiting and a part of
    // 1000 give 564. A cut already set is not moved by the second part.
    if (m_device.faults().cutReply && part != 0 && !m_cutAt)
        m_cutAt = m_out.size() + part / 2;
    const auto first = m_reply.begin() + static_cast<std::ptrdiff_t>(m_replySent);
    m_out.insert(m_out.end(), first, first + static_cast<std::ptrdiff_t>(part));
    m_replySent += part;
    if (m_replySent < m_reply.size()) {
        m_phase = Phase::SecondPart;
        return;
    }
    m_reply.clear();
    m_reply.shrink_to_fit();
    m_phase = Phase::Idle;
}

void TransferSequence::queuePacket(std::uint8_t kind, std::uint8_t code, std::uint32_t length)
{
    std::uint8_t packet[kControlPacketSize] = {};
    packet[0] = kind;
    packet[4] = code;
    putLe32(packet + 5, length);
    m_out.insert(m_out.end(), packet, packet + kControlPacketSize);
}

} // namespace locksim
