#pragma once

// Multi-byte numbers of lock requests and replies. The lock sends and takes
// every number least significant byte first; the fields that the transport
// library reverses on arrival are read most significant byte first.

#include <cstdint>

namespace lockbytes
{

inline void putLe16(std::uint8_t *out, std::uint16_t value)
{
    out[0] = static_cast<std::uint8_t>(value);
    out[1] = static_cast<std::uint8_t>(value >> 8);
}

inline std::uint16_t getLe16(const std::uint8_t *in)
{
    return static_cast<std::uint16_t>(in[0] | in[1] << 8);
}

inline void putLe32(std::uint8_t *out, std::uint32_t value)
{
    putLe16(out, static_cast<std::uint16_t>(value));
    putLe16(out + 2, static_cast<std::uint16_t>(value >> 16));
}

inline std::uint32_t getLe32(const std::uint8_t *in)
{
    return std::uint32_t(getLe16(in)) | std::uint32_t(getLe16(in + 2)) << 16;
}

// A field that the transport library has reversed.
inline std::uint32_t getBe32(const std::uint8_t *in)
{
    return std::uint32_t(in[0]) << 24 | std::uint32_t(in[1]) << 16 | std::uint32_t(in[2]) << 8 |
           std::uint32_t(in[3]);
}

} // namespace lockbytes
