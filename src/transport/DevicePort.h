#pragma once

// The lock's device port: the five operations the exchange engine needs from
// whatever carries the bytes (libusb, the lock link, or a scripted port in the
// tests). A handle is valid until it is closed; the engine never passes a
// handle it did not get from open(). Not thread-safe: one exchange at a time.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace talon
{

// Size of the device query record (vendor control read with a 4-byte data
// stage).
inline constexpr std::size_t kQueryRecordSize = 12;

class DevicePort
{
  public:
    using Handle = int;

    virtual ~DevicePort() = default;

    // Opens the device or one of its pipes by name; empty when refused.
    virtual std::optional<Handle> open(std::string_view name) = 0;
    // Sends the query record on the device and returns it in place.
    virtual bool query(Handle device, std::span<std::uint8_t, kQueryRecordSize> record) = 0;
    // Reads exactly buffer.size() bytes from the read pipe.
    virtual bool read(Handle pipe, std::span<std::uint8_t> buffer) = 0;
    // Writes the bytes (possibly none) to the write pipe.
    virtual bool write(Handle pipe, std::span<const std::uint8_t> bytes) = 0;
    virtual void close(Handle handle) = 0;
};

} // namespace talon
