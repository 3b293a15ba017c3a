#pragma once

// The peak resident set (VmHWM of /proc/PID/status) of a running process,
// in KiB; -1 when it cannot be read.

#include <string>

long peakResidentKiB(const std::string &pid = "self");
