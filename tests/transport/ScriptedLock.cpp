/*
 * Plays the lock as a small state machine driven by what is written to it. A control packet queues
 * its answer in the outbox, an accepted transfer header turns the next write into the request, and
 * the request queues the status. Zero packets then release the reply part by part, while take
 * drains the outbox in the order it was filled.
 */
#include "ScriptedLock.h"

#include "transport/ControlPacket.h"
#include "transport/ExchangeEngine.h"

#include <algorithm>

// The behaviour and the recorded requests and control packets survive, so a test can still inspect
// them after a reconnect.
void ScriptedLock::restart()
{
    m_outbox.clear();
    m_requestLength.reset();
    m_awaitingAck = false;
    m_replyRest.clear();
}

void ScriptedLock::write(std::span<const std::uint8_t> bytes)
{
    // This comes before the size check because a request may be as long as a control packet. A
    // header announcing 0 bytes also sets the optional, so an empty write counts as the request.
    if (m_requestLength) {
        m_requests.emplace_back(bytes.begin(), bytes.end());
        m_requestLength.reset();
        const auto length = m_behaviour.reportedLength.value_or(
            static_cast<std::int32_t>(m_behaviour.reply.size()));
        send(talon::makeControlPacket(m_behaviour.statusKind, m_behaviour.statusCode,
                                      static_cast<std::uint32_t>(length)));
        m_awaitingAck = true;
        return;
    }
    if (bytes.size() == talon::kControlPacketSize)
        handleControlPacket(bytes);
}

ScriptedLock::Bytes ScriptedLock::take(std::size_t count)
{
    const auto n = std::min(count, m_outbox.size());
    Bytes taken(m_outbox.begin(), m_outbox.begin() + n);
    m_outbox.erase(m_outbox.begin(), m_outbox.begin() + n);
    return taken;
}

void ScriptedLock::handleControlPacket(std::span<const std::uint8_t> packet)
{
    m_controlPackets.emplace_back(packet.begin(), packet.end());
    const bool acknowledgement =
        std::all_of(packet.begin(), packet.end(), [](std::uint8_t b) { return b == 0; });
    if (acknowledgement) {
        if (m_awaitingAck) {
            m_awaitingAck = false;
            const Bytes &reply = m_behaviour.reply;
            // A reply of 524288 bytes sends 65536 now and keeps 458752 for the next
            // acknowledgement; one of 9 bytes goes out whole and leaves the rest empty.
            const auto first = std::min<std::size_t>(reply.size(), talon::kFirstReadLength);
            send({reply.data(), first});
            m_replyRest.assign(reply.begin() + first, reply.end());
        } else {
            send(m_replyRest);
            m_replyRest.clear();
        }
        return;
    }
    const std::uint8_t kind = packet[0];
    const std::uint8_t code = packet[4];
    if (kind == talon::kKindSession &&
        (code == talon::kCodeConnect || code == talon::kCodeDisconnect)) {
        send(talon::makeControlPacket(talon::kKindSession, talon::kCodeAccepted));
    } else if (kind == talon::kKindTransfer && code == talon::kCodeTransfer) {
        const auto answer =
            talon::makeControlPacket(m_behaviour.headerAnswerKind, m_behaviour.headerAnswerCode);
        send(answer);
        // After a refused header the length stays unset, so the next write is not mistaken for a
        // request.
        if (talon::isAccepted(answer, talon::kKindSession)) {
            talon::ControlPacket header{};
            std::copy(packet.begin(), packet.end(), header.begin());
            m_requestLength = talon::packetLength(header);
        }
    }
}

void ScriptedLock::send(std::span<const std::uint8_t> bytes)
{
    m_outbox.insert(m_outbox.end(), bytes.begin(), bytes.end());
}
