#include "transport/TALON4xxFP.h"

#include "transport/ExchangeEngine.h"
#include "transport/SelectedPort.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace
{

// The pause before every close; the lock needs it between exchanges.
void pauseBeforeClosing()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// The library's process-wide state. Unloading closes the session when one is
// open; an exchange that is still blocked on a silent lock keeps the mutex,
// and then there is nothing to close safely.
struct Library {
    std::mutex mutex;
    talon::SelectedPort port;
    talon::ExchangeEngine engine{port, pauseBeforeClosing};

    ~Library()
    {
        if (!mutex.try_lock())
            return;
        try {
            engine.unload();
        } catch (...) {
            // leaving the process: nothing more to do
        }
        mutex.unlock();
    }
};

Library g_library;

template <typename Call> std::int32_t guarded(Call call) noexcept
{
    try {
        const std::lock_guard lock(g_library.mutex);
        return call(g_library.engine);
    } catch (...) {
        return 0; // nothing escapes into C callers
    }
}

} // namespace

extern "C" {

int32_t FPUSBInit(void)
{
    return guarded([](talon::ExchangeEngine &engine) { return engine.init(); });
}

int32_t FPUSBExit(void)
{
    return guarded([](talon::ExchangeEngine &engine) { return engine.exit(); });
}

int32_t FPUSBSend(const uint8_t *request, int32_t requestLength, uint8_t *reply,
                  int32_t *replyLength)
{
    return guarded([&](talon::ExchangeEngine &engine) {
        return engine.send(request, requestLength, reply, replyLength);
    });
}

} // extern "C"
