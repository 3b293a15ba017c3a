#pragma once

// The 64-byte control packets of the lock's USB link: connect, disconnect,
// transfer header and status, their answers, and the acknowledgement. Encoded
// and decoded byte by byte; no packed structs.

#include <array>
#include <cstddef>
#include <cstdint>

namespace talon
{

inline constexpr std::size_t kControlPacketSize = 64;
using ControlPacket = std::array<std::uint8_t, kControlPacketSize>;

// Packet kinds (byte 0).
inline constexpr std::uint8_t kKindSession = 1;  // connect, disconnect, header answer
inline constexpr std::uint8_t kKindTransfer = 5; // transfer header and status

// Codes (byte 4).
inline constexpr std::uint8_t kCodeConnect = 0xA0;
inline constexpr std::uint8_t kCodeDisconnect = 0xA1;
inline constexpr std::uint8_t kCodeTransfer = 0xA2;
inline constexpr std::uint8_t kCodeAccepted = 0xF0;

// A packet with the kind, the code and the length (bytes 5-8, little-endian);
// every other byte zero. The acknowledgement is ControlPacket{}.
ControlPacket makeControlPacket(std::uint8_t kind, std::uint8_t code, std::uint32_t length = 0);

// An answer counts only when both its kind and the accepted code match.
bool isAccepted(const ControlPacket &answer, std::uint8_t kind);

// Bytes 5-8, little-endian.
std::uint32_t packetLength(const ControlPacket &packet);

} // namespace talon
