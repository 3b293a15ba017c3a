/*
 * Prepares the fingerprint scanner and gives access to the image buffers, which live in the
 * process state and not in this object. Opening first queries the device information, then sizes
 * the buffers from it, and only then opens the device. Destroying the scanner releases the shared
 * buffers, so references obtained from image() must not outlive it.
 */
#include "core/enrol/EnrolmentScanner.h"

#include "core/app/ProcessState.h"
#include "fplib/FpLib.h"

#include <array>
#include <cstring>

namespace
{
constexpr std::size_t kWidthOffset = 8;
constexpr std::size_t kHeightOffset = 12;

std::int32_t int32At(const std::array<std::uint8_t, kFpmDeviceInfoSize> &info, std::size_t at)
{
    std::int32_t value = 0;
    // Copied bytewise because the offset in a byte array carries no alignment guarantee for an
    // integer.
    std::memcpy(&value, info.data() + at, sizeof value);
    return value;
}
ImagePaneBuffers &panes()
{
    return processState().imagePanes;
}
} // namespace

EnrolmentScanner::~EnrolmentScanner()
{
    panes().release();
}

bool EnrolmentScanner::open()
{
    std::array<std::uint8_t, kFpmDeviceInfoSize> info{};
    if (FPMGetDeviceInfo(info.data()) != kFpmOk) {
        m_ready = false;
        return false;
    }
    const std::int32_t width = int32At(info, kWidthOffset);
    const std::int32_t height = int32At(info, kHeightOffset);
    if (!panes().allocate(width, height)) {
        m_ready = false;
        return false;
    }
    m_ready = true;
    FPMOpenDevice(0);
    FPMSetLiveDetect(kLiveDetect ? 1 : 0);
    return true;
}

int EnrolmentScanner::width() const
{
    return panes().width;
}

int EnrolmentScanner::height() const
{
    return panes().height;
}

std::vector<std::uint8_t> &EnrolmentScanner::image(int pane)
{
    // The pane number is not checked here, so callers must pass a valid index.
    return panes().buffers[pane];
}

const std::vector<std::uint8_t> &EnrolmentScanner::image(int pane) const
{
    return panes().buffers[pane];
}

void EnrolmentScanner::clear(int pane)
{
    panes().clear(pane);
}
