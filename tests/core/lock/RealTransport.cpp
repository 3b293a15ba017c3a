/*
 * Binds a recording function between the process state's transport and the loaded library.
 * RealTransport's constructor looks up the library's entry and installs recordingSend, which
 * forwards each call and notes its outcome; the destructor takes it out again. The record is
 * shared by all instances and guarded by one mutex, because calls may arrive on other threads and
 * outlive the instance that bound them.
 */
#include "RealTransport.h"

#include "core/app/ProcessState.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include <dlfcn.h>

namespace
{

struct Recorder {
    std::mutex mutex;
    std::condition_variable changed;
    FPUSBSendFn library = nullptr;
    std::vector<RecordedCall> calls;
    int inside = 0;
    int maxInside = 0;
};

// The bound function is a plain pointer without a context argument, so it has to reach its state
// through this one static object.
Recorder &recorder()
{
    static Recorder instance;
    return instance;
}

std::int32_t recordingSend(const std::uint8_t *request, std::int32_t requestLength,
                           std::uint8_t *reply, std::int32_t *replyLength)
{
    Recorder &rec = recorder();
    FPUSBSendFn library = nullptr;
    {
        // The mutex is released before the library is called. If it were held, a second call would
        // wait here and maxInside could never rise above 1.
        const std::lock_guard lock(rec.mutex);
        rec.maxInside = std::max(rec.maxInside, ++rec.inside);
        library = rec.library;
    }
    const auto begin = std::chrono::steady_clock::now();
    const std::int32_t result = library(request, requestLength, reply, replyLength);
    const auto inside = std::chrono::steady_clock::now() - begin;
    const std::lock_guard lock(rec.mutex);
    --rec.inside;
    // The call is noted only after the library has returned, so the reply length is the one it
    // left behind.
    rec.calls.push_back({result, *replyLength, inside});
    rec.changed.notify_all();
    return result;
}

} // namespace

RealTransport::RealTransport()
{
    // Loaded once and kept: a worker that a time-out left inside the
    // library must never return into unmapped code.
    static void *const module = ::dlopen(TestPaths::transportLibrary, RTLD_NOW | RTLD_LOCAL);
    Recorder &rec = recorder();
    const std::lock_guard lock(rec.mutex);
    rec.library = module ? reinterpret_cast<FPUSBSendFn>(::dlsym(module, "FPUSBSend")) : nullptr;
    rec.calls.clear();
    // A call still inside from an earlier instance counts from the start. It is also added to the
    // cleared list when it returns.
    rec.maxInside = rec.inside;
    // If the library or its entry was not found, nothing is bound and loaded() gives false.
    if (rec.library)
        processState().transport.send = &recordingSend;
}

RealTransport::~RealTransport()
{
    processState().transport.send = nullptr;
}

bool RealTransport::loaded() const
{
    const std::lock_guard lock(recorder().mutex);
    return recorder().library != nullptr;
}

std::vector<RecordedCall> RealTransport::calls()
{
    // The list is copied while the lock is held, so the caller can read it as new calls arrive.
    const std::lock_guard lock(recorder().mutex);
    return recorder().calls;
}

bool RealTransport::waitForCalls(std::size_t count, std::chrono::seconds limit)
{
    std::unique_lock lock(recorder().mutex);
    // Gives false when the limit passes first. The condition is tested before waiting, so calls
    // that have already returned count too.
    return recorder().changed.wait_for(lock, limit,
                                       [&] { return recorder().calls.size() >= count; });
}

int RealTransport::maxConcurrentCalls()
{
    const std::lock_guard lock(recorder().mutex);
    return recorder().maxInside;
}
