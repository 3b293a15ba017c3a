/*
 * exchange opens a connection of its own and then goes step by step, each step either letting the
 * next one run or returning early with the Outcome for the place where it stopped. Trouble on the
 * link arrives as empty optionals from LinkTestClient, a refusal by the lock as a packet that
 * isAnswer does not accept. A result starts out as Failed, so early returns that set nothing
 * report that, and Ok is set only at the very end.
 */
#include "TransferDriver.h"

using locklink::FrameType;

namespace
{
constexpr std::size_t kReplyPart = 65536;
constexpr std::uint32_t kMaxReply = 524288;
constexpr int kAttemptsPerForm = 7;
} // namespace

ControlPacket TransferDriver::controlPacket(std::uint8_t kind, std::uint8_t code,
                                            std::uint32_t length)
{
    // Bytes not set here stay 0. The length goes into bytes 5 to 8, low byte first: 933 is 0x03A5
    // and becomes A5 03 00 00.
    ControlPacket packet{};
    packet[0] = kind;
    packet[4] = code;
    locklink::putLe32(packet.data() + 5, length);
    return packet;
}

bool TransferDriver::isAnswer(std::span<const std::uint8_t> packet, std::uint8_t kind,
                              std::uint8_t code)
{
    // The size is tested first, which keeps the two index accesses within the packet.
    return packet.size() == 64 && packet[0] == kind && packet[4] == code;
}

bool TransferDriver::openPipe(LinkTestClient &client, std::string_view first,
                              std::string_view second, int &attempts) const
{
    attempts = 0;
    // A refusal is tried again, but a missing answer ends the search at once. If the first form is
    // refused seven times and the second works immediately, attempts is 8; if both are refused
    // throughout, it is 14.
    for (std::string_view name : {first, second}) {
        for (int i = 0; i < kAttemptsPerForm; ++i) {
            ++attempts;
            const std::optional<bool> opened = client.openPipe(name);
            if (!opened)
                return false;
            if (*opened)
                return true;
        }
    }
    return false;
}

bool TransferDriver::open(LinkTestClient &client) const
{
    // An empty optional does not equal true, so no answer stops the chain just as a refusal does.
    // When the read pipe fails, the write pipe is not tried and writePipeAttempts keeps its
    // earlier value.
    return client.connectTo(m_path) && client.openDevice(pcnames::kDevice) == true &&
           openPipe(client, pcnames::kReadFirst, pcnames::kReadSecond, readPipeAttempts) &&
           openPipe(client, pcnames::kWriteFirst, pcnames::kWriteSecond, writePipeAttempts);
}

std::optional<std::vector<std::uint8_t>> TransferDriver::query(LinkTestClient &client) const
{
    const std::uint8_t record[12] = {0x60, 0xC1, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0};
    if (!client.send(FrameType::Query, record))
        return std::nullopt;
    std::optional<LinkFrame> answer = client.receive(m_timeoutMs);
    if (!answer || answer->type != FrameType::QueryAnswer || answer->payload.size() != 13)
        return std::nullopt;
    return std::move(answer->payload);
}

bool TransferDriver::gatedWrite(LinkTestClient &client, const ControlPacket &packet) const
{
    const std::optional<std::vector<std::uint8_t>> answer = query(client);
    // query() has made sure of 13 bytes, so the number at offset 9 is the last four of them. The
    // packet is written only if the first byte is 1 and this number is not 0.
    if (!answer || (*answer)[0] != 1 || locklink::getLe32(answer->data() + 9) == 0)
        return false;
    return client.write(packet) == true;
}

ExchangeResult TransferDriver::exchange(std::span<const std::uint8_t> request)
{
    ExchangeResult result;
    LinkTestClient client;
    if (!open(client)) {
        result.outcome = Outcome::OpenFailed;
        return result;
    }
    const auto header = controlPacket(5, 0xA2, static_cast<std::uint32_t>(request.size()));
    // gatedWrite is also false when the write itself fails, so QueryFailed covers both cases.
    if (!gatedWrite(client, header)) {
        result.outcome = Outcome::QueryFailed;
        return result;
    }
    const auto answer = client.read(64, m_timeoutMs);
    if (!answer)
        return result;
    if (!isAnswer(*answer, 1, 0xF0)) {
        result.outcome = Outcome::HeaderRefused;
        return result;
    }
    // Without a confirmed write the status is not read at all, which saves waiting for the
    // time-out. The request goes out without a device query, unlike the header.
    const auto status = client.write(request) == true ? client.read(64, m_timeoutMs) : std::nullopt;
    if (!status)
        return result;
    if (!isAnswer(*status, 5, 0xF0)) {
        result.outcome = Outcome::StatusRefused;
        return result;
    }
    result.reportedLength = locklink::getLe32(status->data() + 5);
    // Checked before the acknowledgement, so an overlong reply is never asked for; exactly 524288
    // bytes still pass.
    if (result.reportedLength > kMaxReply) {
        result.outcome = Outcome::ReplyTooLong;
        return result;
    }
    const ControlPacket ack{};
    if (client.write(ack) != true)
        return result;
    const std::size_t length = result.reportedLength;
    // A reply of 70000 bytes is read as 65536 and then 4464. Exactly 65536 needs no second read,
    // and a length of 0 skips both and ends as Ok with an empty reply.
    const std::size_t first = std::min(length, kReplyPart);
    if (first != 0) {
        auto part = client.read(static_cast<std::uint32_t>(first), m_timeoutMs);
        if (!part)
            return result;
        result.reply = std::move(*part);
    }
    if (length > kReplyPart) {
        client.write(ack);
        auto rest = client.read(static_cast<std::uint32_t>(length - kReplyPart), m_timeoutMs);
        if (!rest)
            return result;
        result.reply.insert(result.reply.end(), rest->begin(), rest->end());
    }
    result.outcome = Outcome::Ok;
    return result;
}
