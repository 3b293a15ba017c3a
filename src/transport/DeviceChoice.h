#pragma once

// Which device port carries the exchange, from the value of the environment
// variable TALON4XXFP_DEVICE: libusb (any lock, or one vendor and product ID)
// or the lock link on a Unix socket. Anything else names no port, and every
// open fails as with an unplugged cable.

#include <cstdint>
#include <optional>
#include <string>

namespace talon
{

inline constexpr const char *kDeviceVariable = "TALON4XXFP_DEVICE";

struct UsbIds {
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    bool operator==(const UsbIds &) const = default;
};

struct DeviceChoice {
    enum class Kind { Usb, LockLink, None };
    Kind kind = Kind::None;
    std::optional<UsbIds> ids; // Usb: empty means the first lock found
    std::string socketPath;    // LockLink
    bool operator==(const DeviceChoice &) const = default;
};

// value may be null (variable unset).
DeviceChoice parseDeviceChoice(const char *value);

} // namespace talon
