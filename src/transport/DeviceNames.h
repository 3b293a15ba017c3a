#pragma once

// Names of the lock's device and of its two bulk pipes, as the lock's driver
// knows them. Both device ports and the exchange engine use these; the pipe
// names matter to the lock link and to the retry rules.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talon
{

enum class Pipe { Read, Write };
// Each pipe is opened under a long name first, then under a short one.
enum class PipeNameForm { First, Second };

inline constexpr std::uint8_t kReadEndpoint = 0x82;  // bulk IN
inline constexpr std::uint8_t kWriteEndpoint = 0x02; // bulk OUT

// "\\.\pinpad<unit>"
std::string deviceName(int unit);
// "<device>\0\0\0\82" or "<device>\82" (and 02 for the write pipe).
std::string pipeName(std::string_view device, Pipe pipe, PipeNameForm form);
// A device name is "\\.\" and one component; a pipe name has more.
bool isPipeName(std::string_view name);
// The endpoint a pipe name ends in, if it is one of the two pipes.
std::optional<std::uint8_t> pipeEndpoint(std::string_view name);

} // namespace talon
