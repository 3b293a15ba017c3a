#pragma once

// Little-endian field access for the lock's records: the lock sends every
// multi-byte number least significant byte first. The 32-bit helpers are the
// lock link's own; the 16-bit pair is added here.

#include "transport/LockLinkFrame.h"

#include <cstdint>

namespace locksim
{

using locklink::getLe32;
using locklink::putLe32;

inline void putLe16(std::uint8_t *out, std::uint16_t value)
{
    out[0] = static_cast<std::uint8_t>(value);
    out[1] = static_cast<std::uint8_t>(value >> 8);
}

inline std::uint16_t getLe16(const std::uint8_t *in)
{
    return static_cast<std::uint16_t>(in[0] | in[1] << 8);
}

} // namespace locksim
