/*
 * Composes the names from text parts and classifies them by text alone, without asking a port.
 */
#include "transport/DeviceNames.h"

namespace talon
{

namespace
{
constexpr std::string_view kDevicePrefix = "\\\\.\\";
constexpr std::string_view kReadSuffix = "\\82";
constexpr std::string_view kWriteSuffix = "\\02";
constexpr std::string_view kFirstFormInfix = "\\0\\0\\0";
} // namespace

std::string deviceName(int unit)
{
    return std::string(kDevicePrefix) + "pinpad" + std::to_string(unit);
}

std::string pipeName(std::string_view device, Pipe pipe, PipeNameForm form)
{
    std::string name(device);
    if (form == PipeNameForm::First)
        name += kFirstFormInfix;
    name += pipe == Pipe::Read ? kReadSuffix : kWriteSuffix;
    return name;
}

bool isPipeName(std::string_view name)
{
    // The search starts behind the prefix, whose own backslashes would otherwise make every device
    // name count as a pipe name.
    return name.starts_with(kDevicePrefix) &&
           name.find('\\', kDevicePrefix.size()) != std::string_view::npos;
}

std::optional<std::uint8_t> pipeEndpoint(std::string_view name)
{
    if (!isPipeName(name))
        return std::nullopt;
    // Both name forms end in the same suffix, so one test per pipe covers the long and the short
    // name.
    if (name.ends_with(kReadSuffix))
        return kReadEndpoint;
    if (name.ends_with(kWriteSuffix))
        return kWriteEndpoint;
    return std::nullopt;
}

} // namespace talon
