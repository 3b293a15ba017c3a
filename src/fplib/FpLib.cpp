#include "fplib/FpLib.h"

#include "fplib/SimulatedScanner.h"

namespace
{
// The library's one scanner, as the outside library keeps one device.
SimulatedScanner g_scanner;
} // namespace

int FPMInitLibrary(int /*reserved*/)
{
    if (g_scanner.isOpen())
        return kFpmOk;
    return g_scanner.open() ? kFpmOk : kFpmNoScanner;
}

int FPMExitLibrary()
{
    if (!g_scanner.isOpen())
        return kFpmNotInitialised;
    g_scanner.close();
    return kFpmOk;
}
