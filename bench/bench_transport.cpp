// One FPUSBSend over the lock link against its two mandated 50 ms pauses:
// a 933-byte PutUser and a 524288-byte audit trail reply. The counter
// ratio_to_pauses is the mean time of one exchange divided by 100 ms (goals:
// at most 1.03 and 1.10). The lock is the in-process test peer, and in the
// *Emulator variants the vigilo-locksim process (which also keeps its state
// file; its fullest audit trail gives a 524285-byte reply).

#include "LockLinkPeer.h"

#include "support/EmulatorLock.h"
#include "transport/TALON4xxFP.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;

constexpr double kMandatedPauses = 0.100; // seconds

// User 1111 (bytes 5-8 and the record's bytes 0-3), a record of zeros and
// a template.
Bytes putUserRequest()
{
    Bytes request(933, 0);
    request[0] = 0x13;
    request[1] = 1;
    for (const std::size_t id : {std::size_t{5}, std::size_t{13}}) {
        request[id] = 0x57;
        request[id + 1] = 0x04;
    }
    return request;
}

Bytes auditRequest()
{
    Bytes request(13, 0);
    request[0] = 0x07;
    std::fill(request.begin() + 1, request.begin() + 5, 0xFF);
    return request;
}

Bytes auditReply()
{
    Bytes reply(524288);
    std::iota(reply.begin(), reply.end(), std::uint8_t{0});
    const std::uint32_t records = (524288 - 13) / 16;
    reply[0] = 0x07;
    for (int i = 0; i < 4; ++i)
        reply[9 + i] = static_cast<std::uint8_t>(records >> (8 * i));
    return reply;
}

// Exchanges with the lock that TALON4XXFP_DEVICE names, each of which must
// bring a reply of the given length.
void measure(benchmark::State &state, const Bytes &request, std::size_t replyLength)
{
    Bytes reply(524288);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::int32_t length = 0;
        const auto result = FPUSBSend(request.data(), static_cast<std::int32_t>(request.size()),
                                      reply.data(), &length);
        if (result != 1 || length != static_cast<std::int32_t>(replyLength)) {
            state.SkipWithError("exchange failed");
            break;
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["ratio_to_pauses"] =
        elapsed.count() / (static_cast<double>(state.iterations()) * kMandatedPauses);
}

void runExchanges(benchmark::State &state, const Bytes &request, const Bytes &lockReply)
{
    LockLinkPeer peer;
    peer.setScript(LockLinkPeer::Script::replying(lockReply));
    ::setenv("TALON4XXFP_DEVICE", peer.deviceSetting().c_str(), 1);
    measure(state, request, lockReply.size());
}

void runAgainstEmulator(benchmark::State &state, const Bytes &request,
                        const std::vector<std::string> &options, std::size_t replyLength)
{
    EmulatorLock lock; // points TALON4XXFP_DEVICE at itself
    if (!lock.start(options)) {
        state.SkipWithError("the emulator did not start");
        return;
    }
    measure(state, request, replyLength);
}

void BM_PutUser(benchmark::State &state)
{
    runExchanges(state, putUserRequest(), {0x13, 0, 0, 0, 0, 0, 0, 0, 0x01});
}

void BM_AuditTrailFullReply(benchmark::State &state)
{
    runExchanges(state, auditRequest(), auditReply());
}

void BM_PutUserEmulator(benchmark::State &state)
{
    runAgainstEmulator(state, putUserRequest(), {}, 9);
}

// 32766 seeded events and the USB connection event of the first exchange.
void BM_AuditTrailFullReplyEmulator(benchmark::State &state)
{
    runAgainstEmulator(state, auditRequest(), {"--seed-audit", "32766"}, 13 + 16 * 32767);
}

BENCHMARK(BM_PutUser)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_AuditTrailFullReply)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_PutUserEmulator)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_AuditTrailFullReplyEmulator)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
