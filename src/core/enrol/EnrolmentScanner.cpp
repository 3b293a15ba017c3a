#include "core/enrol/EnrolmentScanner.h"

#include "fplib/FpLib.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
constexpr std::size_t kWidthOffset = 8;
constexpr std::size_t kHeightOffset = 12;

std::int32_t int32At(const std::array<std::uint8_t, kFpmDeviceInfoSize> &info, std::size_t at)
{
    std::int32_t value = 0;
    std::memcpy(&value, info.data() + at, sizeof value);
    return value;
}
} // namespace

bool EnrolmentScanner::open()
{
    std::array<std::uint8_t, kFpmDeviceInfoSize> info{};
    if (FPMGetDeviceInfo(info.data()) != kFpmOk) {
        m_ready = false;
        return false;
    }
    const std::int32_t width = int32At(info, kWidthOffset);
    const std::int32_t height = int32At(info, kHeightOffset);
    if (width <= 0 || height <= 0) {
        m_ready = false;
        return false;
    }
    m_width = width;
    m_height = height;
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::vector<std::uint8_t> &image : m_images)
        image.assign(size, 0);
    m_ready = true;
    FPMOpenDevice(0);
    FPMSetLiveDetect(kLiveDetect ? 1 : 0);
    return true;
}

void EnrolmentScanner::clear(int pane)
{
    std::vector<std::uint8_t> &buffer = image(pane);
    std::fill(buffer.begin(), buffer.end(), 0);
}
