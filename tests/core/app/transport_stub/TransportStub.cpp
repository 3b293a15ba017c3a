// A stand-in for libTALON4xxFP.so with no device behind it, for the binding
// tests: built with all three entry points, and once more without FPUSBExit
// (VIGILO_STUB_WITHOUT_EXIT) as a broken library would be.

#include <cstdint>

#define STUB_EXPORT extern "C" __attribute__((visibility("default")))

STUB_EXPORT std::int32_t FPUSBInit()
{
    return 1;
}

#ifndef VIGILO_STUB_WITHOUT_EXIT
STUB_EXPORT std::int32_t FPUSBExit()
{
    return 1;
}
#endif

// Answers every request with an empty reply, as an unplugged cable does.
STUB_EXPORT std::int32_t FPUSBSend(const std::uint8_t *, std::int32_t, std::uint8_t *,
                                   std::int32_t *replyLength)
{
    *replyLength = 0;
    return 0;
}
