#pragma once

// The device port on a real lock through libusb-1.0. Opening the device finds
// the lock (the first device with a vendor-specific interface that has bulk
// endpoints 0x82 IN and 0x02 OUT, or the device with the chosen vendor and
// product ID) and opens it; opening a pipe checks the pipe's endpoint and
// claims the interface; the device query is the vendor control read the
// record describes. Every transfer gives up after kReadWait (ReadWait.h).
// Each device open has its own libusb context. One caller at a time.

#include <map>

#include "transport/DeviceChoice.h"
#include "transport/DevicePort.h"

struct libusb_context;
struct libusb_device;
struct libusb_device_handle;

namespace talon
{

class UsbPort : public DevicePort
{
  public:
    explicit UsbPort(std::optional<UsbIds> ids);
    ~UsbPort() override;
    UsbPort(const UsbPort &) = delete;
    UsbPort &operator=(const UsbPort &) = delete;

    std::optional<Handle> open(std::string_view name) override;
    bool query(Handle device, std::span<std::uint8_t, kQueryRecordSize> record) override;
    bool read(Handle pipe, std::span<std::uint8_t> buffer) override;
    bool write(Handle pipe, std::span<const std::uint8_t> bytes) override;
    void close(Handle handle) override;

  private:
    std::optional<Handle> openDevice();
    std::optional<Handle> openPipe(std::string_view name);
    bool openFound(libusb_device *device, int interfaceNumber);
    void closeDevice();
    bool transferBulk(Handle pipe, std::uint8_t endpoint, std::uint8_t *data, std::size_t length);

    std::optional<UsbIds> m_ids;
    libusb_context *m_context = nullptr;
    libusb_device_handle *m_device = nullptr;
    int m_interface = -1;
    bool m_claimed = false;
    std::map<Handle, std::uint8_t> m_pipes; // handle -> endpoint
    Handle m_nextPipe;
};

} // namespace talon
