/*
 * Builds and reads the fixed-size packets by byte offset and shifts, so the host's byte order
 * plays no part.
 */
#include "transport/ControlPacket.h"

namespace talon
{

namespace
{
constexpr std::size_t kKindOffset = 0;
constexpr std::size_t kCodeOffset = 4;
constexpr std::size_t kLengthOffset = 5;
} // namespace

ControlPacket makeControlPacket(std::uint8_t kind, std::uint8_t code, std::uint32_t length)
{
    ControlPacket packet{};
    packet[kKindOffset] = kind;
    packet[kCodeOffset] = code;
    // Low byte first: a length of 65536 (0x00010000) puts 0, 0, 1 and 0 into bytes 5 to 8.
    for (std::size_t i = 0; i < 4; ++i)
        packet[kLengthOffset + i] = static_cast<std::uint8_t>(length >> (8 * i));
    return packet;
}

bool isAccepted(const ControlPacket &answer, std::uint8_t kind)
{
    return answer[kKindOffset] == kind && answer[kCodeOffset] == kCodeAccepted;
}

std::uint32_t packetLength(const ControlPacket &packet)
{
    std::uint32_t length = 0;
    for (std::size_t i = 0; i < 4; ++i)
        length |= std::uint32_t(packet[kLengthOffset + i]) << (8 * i);
    return length;
}

} // namespace talon
