// libFuzzer target of the lock emulator's parsers: the lock-link frame
// stream and the transfer sequence, the lock command requests, and the
// state file's JSON. The first byte chooses what the rest is fed to.

#include "locksim/LinkSession.h"
#include "locksim/LockDevice.h"
#include "locksim/StateJson.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace
{

using locklink::FrameType;

void feedFrame(locksim::LinkSession &session, FrameType type, std::string_view text)
{
    const std::vector<std::uint8_t> frame = locklink::encodeFrame(
        type, {reinterpret_cast<const std::uint8_t *>(text.data()), text.size()});
    session.receive(frame);
}

// Feeds the stream in pieces of the size the fuzzer picked, as a socket
// would deliver it.
void feedStream(locksim::LinkSession &session, std::span<const std::uint8_t> stream,
                std::size_t piece)
{
    while (!stream.empty()) {
        const std::size_t n = std::min(piece, stream.size());
        session.receive(stream.first(n));
        session.takeOutput();
        stream = stream.subspan(n);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::uint8_t mode = data[0] % 4;
    const std::size_t piece = std::size_t(data[1]) * 64 + 1;
    const std::span<const std::uint8_t> rest(data + 2, size - 2);

    locksim::LockState state;
    locksim::LockDevice device(state, locksim::FaultSwitches{});
    switch (mode) {
    case 0: {
        locksim::LinkSession session(device);
        feedStream(session, rest, piece);
        break;
    }
    case 1: {
        // Device and pipes already open: the fuzzer's bytes reach the
        // transfer sequence at once.
        locksim::LinkSession session(device);
        feedFrame(session, FrameType::OpenDevice, R"(\\.\pinpad0)");
        feedFrame(session, FrameType::OpenPipe, R"(\\.\pinpad0\0\0\0\82)");
        feedFrame(session, FrameType::OpenPipe, R"(\\.\pinpad0\02)");
        feedStream(session, rest, piece);
        break;
    }
    case 2:
        // Requests back to back, each led by a one-byte length.
        for (std::span<const std::uint8_t> left = rest; !left.empty();) {
            const std::size_t n = std::min<std::size_t>(left[0], left.size() - 1);
            device.processor().process(left.subspan(1, n));
            left = left.subspan(1 + n);
        }
        break;
    default: {
        QString error;
        locksim::readStateJson(QByteArrayView(rest.data(), static_cast<qsizetype>(rest.size())),
                               state, error);
        break;
    }
    }
    return 0;
}
