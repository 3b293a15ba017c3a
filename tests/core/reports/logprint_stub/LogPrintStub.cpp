// A stand-in for the outside export library libLogPrint.so: built with
// Ex_LogOutToText, and once more without it (VIGILO_STUB_WITHOUT_EXPORT).
// The export writes what it was handed ("connection list reserved", the
// two pointers in hexadecimal) to the file that VIGILO_TEST_LOGPRINT_RECORD
// names, so that the tests can check the call.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define STUB_EXPORT extern "C" __attribute__((visibility("default")))

#ifndef VIGILO_STUB_WITHOUT_EXPORT
STUB_EXPORT std::int32_t Ex_LogOutToText(void *connection, void *list, std::int32_t reserved)
{
    const char *record = std::getenv("VIGILO_TEST_LOGPRINT_RECORD");
    if (!record)
        return 0;
    if (std::FILE *file = std::fopen(record, "a")) {
        std::fprintf(file, "%p %p %d\n", connection, list, static_cast<int>(reserved));
        std::fclose(file);
    }
    return 1;
}
#else
STUB_EXPORT std::int32_t Ex_SomethingElse()
{
    return 0;
}
#endif
