// One FPUSBSend over the lock link against its two mandated 50 ms pauses:
// a 933-byte PutUser and a 524288-byte audit trail reply. The counter
// ratio_to_pauses is the mean time of one exchange divided by 100 ms (goals:
// at most 1.03 and 1.10). The lock is the in-process test peer.

#include "LockLinkPeer.h"

#include "transport/TALON4xxFP.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <numeric>

namespace
{

using Bytes = std::vector<std::uint8_t>;

constexpr double kMandatedPauses = 0.100; // seconds

Bytes putUserRequest()
{
    Bytes request(933, 0);
    request[0] = 0x13;
    request[1] = 1;
    request[5] = 0x57;
    request[6] = 0x04;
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

void runExchanges(benchmark::State &state, const Bytes &request, const Bytes &lockReply)
{
    LockLinkPeer peer;
    peer.setScript(LockLinkPeer::Script::replying(lockReply));
    ::setenv("TALON4XXFP_DEVICE", peer.deviceSetting().c_str(), 1);
    Bytes reply(524288);

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::int32_t replyLength = 0;
        const auto result = FPUSBSend(request.data(), static_cast<std::int32_t>(request.size()),
                                      reply.data(), &replyLength);
        if (result != 1 || replyLength != static_cast<std::int32_t>(lockReply.size())) {
            state.SkipWithError("exchange failed");
            break;
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["ratio_to_pauses"] =
        elapsed.count() / (static_cast<double>(state.iterations()) * kMandatedPauses);
}

void BM_PutUser(benchmark::State &state)
{
    runExchanges(state, putUserRequest(), {0x13, 0, 0, 0, 0, 0, 0, 0, 0x01});
}

void BM_AuditTrailFullReply(benchmark::State &state)
{
    Bytes request(13, 0);
    request[0] = 0x07;
    std::fill(request.begin() + 1, request.begin() + 5, 0xFF);
    runExchanges(state, request, auditReply());
}

BENCHMARK(BM_PutUser)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_AuditTrailFullReply)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
