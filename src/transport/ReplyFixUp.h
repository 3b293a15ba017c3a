#pragma once

// The byte-order fix-up of a reply, chosen by its first byte (the command
// code of the request). The lock sends the affected fields least significant
// byte first; the program reads them most significant byte first. A field is
// converted only when it lies wholly inside the reply, so a short reply or a
// record count larger than the reply never reaches past its end.

#include <cstdint>
#include <span>

namespace talon
{

void fixUpReply(std::span<std::uint8_t> reply);

} // namespace talon
