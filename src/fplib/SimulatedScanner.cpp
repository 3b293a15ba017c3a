#include "fplib/SimulatedScanner.h"

#include <cstdlib>
#include <cstring>

bool SimulatedScanner::open()
{
    const char *fail = std::getenv("VIGILO_FPLIB_FAIL");
    if (fail && std::strcmp(fail, "1") == 0)
        return false;
    m_open = true;
    return true;
}
