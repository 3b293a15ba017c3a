/*
 * Scans the process's status file key by key, skipping the rest of unmatched lines, until the
 * figure parses.
 */
#include "shared/ProcessMemory.h"

#include <fstream>

long peakResidentKiB(const std::string &pid)
{
    std::ifstream status("/proc/" + pid + "/status");
    std::string key;
    while (status >> key) {
        long value = 0;
        if (key == "VmHWM:" && status >> value)
            return value;
        status.ignore(1 << 10, '\n');
    }
    return -1;
}
