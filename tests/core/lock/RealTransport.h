#pragma once

// The real transport library, loaded by path from this build, bound into the
// process state behind a thin recorder: it forwards every call to the
// library's FPUSBSend and notes each call's result and reply length and
// how long it took, and whether two calls were ever inside at once.

#include <chrono>
#include <cstdint>
#include <vector>

struct RecordedCall {
    std::int32_t result = 0;
    std::int32_t replyLength = 0;
    std::chrono::steady_clock::duration inside{}; // time spent in the library
};

class RealTransport
{
  public:
    RealTransport();  // loads and binds; check loaded()
    ~RealTransport(); // unbinds; the library stays loaded for the process
    RealTransport(const RealTransport &) = delete;
    RealTransport &operator=(const RealTransport &) = delete;

    bool loaded() const;

    static std::vector<RecordedCall> calls();
    // Waits until `count` calls have returned from the library.
    static bool waitForCalls(std::size_t count, std::chrono::seconds limit);
    static int maxConcurrentCalls();
};
