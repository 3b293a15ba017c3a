/*
 * Maps the variable's text to a device port by testing the accepted forms in turn. Text that
 * starts like an ID pair but does not parse gives a default DeviceChoice with kind None; it does
 * not fall back to the first lock found.
 */
#include "transport/DeviceChoice.h"

#include <charconv>
#include <string_view>

namespace talon
{

namespace
{

constexpr std::string_view kUsb = "usb";
constexpr std::string_view kUsbPrefix = "usb:";
constexpr std::string_view kUnixPrefix = "unix:";

std::optional<std::uint16_t> parseHexId(std::string_view text)
{
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    std::uint16_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops without an error at the first character that is not a hex digit: 12G4 gives
    // 0x12, and only the end check refuses it.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<UsbIds> parseUsbIds(std::string_view text)
{
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const auto vendor = parseHexId(text.substr(0, colon));
    const auto product = parseHexId(text.substr(colon + 1));
    if (!vendor || !product)
        return std::nullopt;
    return UsbIds{*vendor, *product};
}

} // namespace

DeviceChoice parseDeviceChoice(const char *value)
{
    const std::string_view text = value ? value : "";
    if (text.empty() || text == kUsb)
        return {DeviceChoice::Kind::Usb, std::nullopt, {}};
    if (text.starts_with(kUsbPrefix)) {
        if (const auto ids = parseUsbIds(text.substr(kUsbPrefix.size())))
            return {DeviceChoice::Kind::Usb, ids, {}};
        return {};
    }
    // A bare prefix carries no path and falls through to None.
    if (text.starts_with(kUnixPrefix) && text.size() > kUnixPrefix.size())
        return {DeviceChoice::Kind::LockLink, std::nullopt,
                std::string(text.substr(kUnixPrefix.size()))};
    return {};
}

} // namespace talon
