#pragma once

// Frames of the lock link: the lock's device port carried over a Unix stream
// socket. Each frame is a type letter, a 32-bit little-endian payload length
// and the payload. Header-only and free of dependencies, because both the
// transport library and the lock emulator speak it and the library links
// nothing of the system.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace locklink
{

// Frame types: the PC sends upper case, the lock answers lower case.
enum class FrameType : char {
    OpenDevice = 'O',
    OpenDeviceAnswer = 'o',
    OpenPipe = 'P',
    OpenPipeAnswer = 'p',
    ClosePipe = 'C',
    Query = 'Q',
    QueryAnswer = 'q',
    Write = 'W',
    WriteAnswer = 'w',
    Read = 'R',
    ReadAnswer = 'r',
    ReadFailed = 'e',
};

inline constexpr std::size_t kHeaderSize = 5;
// The largest legitimate payload is a 524288-byte reply; anything above this
// is refused by both sides.
inline constexpr std::uint32_t kMaxPayload = 1024 * 1024;

inline bool isKnownFrameType(char type)
{
    switch (static_cast<FrameType>(type)) {
    case FrameType::OpenDevice:
    case FrameType::OpenDeviceAnswer:
    case FrameType::OpenPipe:
    case FrameType::OpenPipeAnswer:
    case FrameType::ClosePipe:
    case FrameType::Query:
    case FrameType::QueryAnswer:
    case FrameType::Write:
    case FrameType::WriteAnswer:
    case FrameType::Read:
    case FrameType::ReadAnswer:
    case FrameType::ReadFailed:
        return true;
    }
    return false;
}

inline void putLe32(std::uint8_t *out, std::uint32_t value)
{
    out[0] = static_cast<std::uint8_t>(value);
    out[1] = static_cast<std::uint8_t>(value >> 8);
    out[2] = static_cast<std::uint8_t>(value >> 16);
    out[3] = static_cast<std::uint8_t>(value >> 24);
}

inline std::uint32_t getLe32(const std::uint8_t *in)
{
    return std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16 |
           std::uint32_t(in[3]) << 24;
}

inline std::vector<std::uint8_t> encodeFrame(FrameType type, std::span<const std::uint8_t> payload)
{
    std::vector<std::uint8_t> frame(kHeaderSize + payload.size());
    frame[0] = static_cast<std::uint8_t>(type);
    putLe32(frame.data() + 1, static_cast<std::uint32_t>(payload.size()));
    if (!payload.empty())
        std::copy(payload.begin(), payload.end(), frame.begin() + kHeaderSize);
    return frame;
}

struct FrameHeader {
    FrameType type;
    std::uint32_t length;
};

// Reads a frame header; empty when the type is unknown or the payload is too
// large, both of which fail the operation.
inline std::optional<FrameHeader> decodeHeader(std::span<const std::uint8_t, kHeaderSize> header)
{
    if (!isKnownFrameType(static_cast<char>(header[0])))
        return std::nullopt;
    const std::uint32_t length = getLe32(header.data() + 1);
    if (length > kMaxPayload)
        return std::nullopt;
    return FrameHeader{static_cast<FrameType>(header[0]), length};
}

} // namespace locklink
