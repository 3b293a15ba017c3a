#pragma once

// A stand-in for the transport library's FPUSBSend, scripted by the test:
// each call takes the next queued answer (reply bytes, stored length,
// result, a delay, or blocking until the test opens the latch). It records
// every request and notices when two calls overlap. With nothing queued a
// call fails.

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

struct FakeAnswer {
    std::int32_t result = 1;
    std::optional<std::int32_t> length; // stored reply length; empty: not written
    std::vector<std::uint8_t> reply;    // bytes written into the reply buffer
    std::chrono::milliseconds delay{0};
    bool waitForLatch = false; // answer only after openLatch()
};

namespace FakeTransport
{

void reset();
void queue(FakeAnswer answer);
void openLatch();
// Waits (at most a few seconds) until no call is inside the fake.
bool waitIdle();

std::vector<std::vector<std::uint8_t>> requests();
int maxConcurrentCalls();

std::int32_t send(const std::uint8_t *request, std::int32_t requestLength, std::uint8_t *reply,
                  std::int32_t *replyLength);

} // namespace FakeTransport
