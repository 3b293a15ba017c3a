#pragma once

// Assembles a firmware image from FirmwareBlock requests (file size, block
// offset, block length, block) and installs it when the last byte has come.
// Blocks must come in order from offset 0; a block that does not fit the
// image under way is refused and drops it. The image under way lives in
// memory only: a restart in the middle of an upgrade loses it, as a power cut
// would. One thread only.
//
// Version of an installed image: an image that starts with the 6 bytes
// "VGLOFW" carries its major and minor version number in bytes 6 and 7; any
// other image raises the minor number by one (255 rolls over into the next
// major number).

#include "locksim/LockState.h"

#include <cstdint>
#include <span>
#include <vector>

namespace locksim
{

inline constexpr std::uint32_t kMaxFirmwareBlock = 61440;
inline constexpr std::uint32_t kMaxFirmwareImage = 8 * 1024 * 1024;

class FirmwareReceiver
{
  public:
    enum class Outcome { Refused, Accepted, Installed };

    // One FirmwareBlock request, command byte included.
    Outcome receive(std::span<const std::uint8_t> request, FirmwareInfo &firmware);

  private:
    void install(FirmwareInfo &firmware);

    std::vector<std::uint8_t> m_image; // received so far
    std::uint32_t m_size = 0;          // declared size; 0 when no image is under way
};

} // namespace locksim
