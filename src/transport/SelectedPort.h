#pragma once

// The device port that TALON4XXFP_DEVICE names, chosen afresh each time the
// device is opened (libusb, the lock link, or none) and dropped when the
// device is closed, so that a changed setting takes effect at the next
// exchange. Pipes and queries go to the port of the open device; without one
// they fail. One caller at a time.

#include <memory>

#include "transport/DevicePort.h"

namespace talon
{

class SelectedPort : public DevicePort
{
  public:
    std::optional<Handle> open(std::string_view name) override;
    bool query(Handle device, std::span<std::uint8_t, kQueryRecordSize> record) override;
    bool read(Handle pipe, std::span<std::uint8_t> buffer) override;
    bool write(Handle pipe, std::span<const std::uint8_t> bytes) override;
    void close(Handle handle) override;

  private:
    std::unique_ptr<DevicePort> m_port;
    Handle m_device = 0;
};

} // namespace talon
