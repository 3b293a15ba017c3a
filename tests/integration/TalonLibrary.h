#pragma once

// The real transport library of this build (libTALON4xxFP.so), loaded by its
// path once for the process and kept loaded. Each call is one FPUSBSend to
// the lock that a TALON4XXFP_DEVICE value names; the variable is set right
// before the call, since the library reads it at every device open. Used
// from the test's thread only.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace talonlib
{

struct Call {
    std::int32_t result = 0;
    std::int32_t replyLength = 0;    // as the library left it
    std::vector<std::uint8_t> reply; // the reply after the fix-up, when the length is positive
};

bool loaded();

// presetLength: what the reply length holds before the call (the program
// presets 0; other values show whether the library wrote it).
Call send(const std::string &device, std::span<const std::uint8_t> request,
          std::int32_t presetLength = 0);

} // namespace talonlib
