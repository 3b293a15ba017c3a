// Reply handling of the transport library: the transfer status and its
// length, the zeroing and split read of the reply, and the byte-order
// fix-up, driven through the exchange engine on a scripted port. Input: 64
// bytes of transfer status (zero-padded), then the bytes the lock sends.

#include "ScriptedPort.h"

#include "transport/ExchangeEngine.h"
#include "transport/ReplyFixUp.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace
{

void fixUpAlone(const std::uint8_t *data, std::size_t size)
{
    // Exactly the reply's size, so that a step past its end is caught.
    const auto reply = std::make_unique<std::uint8_t[]>(size);
    std::copy_n(data, size, reply.get());
    talon::fixUpReply({reply.get(), size});
}

void exchange(const std::uint8_t *data, std::size_t size)
{
    // The program's reply area, allocated once at its real size.
    static std::uint8_t *const replyArea = new std::uint8_t[talon::kMaxReplyLength];

    ScriptedPort port;
    port.queueRead(talon::makeControlPacket(talon::kKindSession, talon::kCodeAccepted));
    std::vector<std::uint8_t> status(talon::kControlPacketSize, 0);
    const std::size_t statusSize = std::min(size, status.size());
    std::copy_n(data, statusSize, status.begin());
    port.reads.emplace_back(status);
    const std::uint8_t *lockBytes = data + statusSize;
    const std::size_t lockSize = size - statusSize;
    const std::size_t firstPart = std::min<std::size_t>(lockSize, talon::kFirstReadLength);
    port.reads.emplace_back(std::vector<std::uint8_t>(lockBytes, lockBytes + firstPart));
    port.reads.emplace_back(std::vector<std::uint8_t>(lockBytes + firstPart, lockBytes + lockSize));

    talon::ExchangeEngine engine(port, [] {});
    const std::uint8_t request = 0x07;
    std::int32_t replyLength = 0;
    engine.send(&request, 1, replyArea, &replyLength);

    if (replyLength > talon::kMaxReplyLength || port.openHandles() > 3)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fixUpAlone(data, size);
    exchange(data, size);
    return 0;
}
