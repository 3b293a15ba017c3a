// Peak memory of the lock emulator at its largest: 625 users with five
// fingerprint templates each and a full audit trail of 32767 records, loaded
// from a state file, served through the lock-link request path (user list,
// user record, the 524285-byte audit reply) and saved back after a change.
// Prints the peak resident set size in MB; the goal is below 50 MB.

#include "locksim/AuditSeeder.h"
#include "locksim/LinkSession.h"
#include "locksim/LockDevice.h"
#include "locksim/StateFile.h"

#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace
{

using Bytes = std::vector<std::uint8_t>;
using locklink::FrameType;

// Writes the state file as text, so that building it costs the benchmark
// no memory of its own.
bool writeFullState(const QString &path)
{
    std::FILE *out = std::fopen(path.toLocal8Bit().constData(), "w");
    if (!out)
        return false;
    std::string finger(1600, '0');
    for (std::size_t i = 0; i < finger.size(); ++i)
        finger[i] = "0123456789abcdef"[(i * 7) % 16];
    std::fprintf(out, "{\n\"users\": [\n");
    for (int k = 0; k < 625; ++k) {
        std::fprintf(out,
                     "%s{\"id\": %u, \"flags\": \"0x41\", \"level\": \"0x13\", \"group\": 4, "
                     "\"card\": \"%08d\", \"templates\": [",
                     k ? ",\n" : "", locksim::userIdAt(k), k);
        for (int t = 0; t < 5; ++t)
            std::fprintf(out, "%s\"%s\"", t ? ", " : "", finger.c_str());
        std::fprintf(out, "]}");
    }
    std::fprintf(out, "\n],\n\"audit\": [\n");
    for (int k = 0; k < 32767; ++k)
        std::fprintf(out,
                     "%s{\"time\": \"2024-%02d-%02d %02d:%02d:%02d\", \"user\": %u, "
                     "\"mode\": \"0x30\", \"type\": \"0x07\", \"result\": \"0x00\"}",
                     k ? ",\n" : "", k % 12 + 1, k % 28 + 1, k % 24, k % 60, k % 60,
                     locksim::userIdAt(k % 625));
    std::fprintf(out, "\n]\n}\n");
    return std::fclose(out) == 0;
}

// The PC's side of the link, in memory: frames in, answers out.
class MemoryLink
{
  public:
    explicit MemoryLink(locksim::LockDevice &device) : m_session(device) {}

    Bytes call(FrameType type, const Bytes &payload)
    {
        m_session.receive(locklink::encodeFrame(type, payload));
        const Bytes out = m_session.takeOutput();
        return out.size() < locklink::kHeaderSize
                   ? Bytes{}
                   : Bytes(out.begin() + locklink::kHeaderSize, out.end());
    }

    Bytes text(FrameType type, std::string_view name)
    {
        return call(type, Bytes(name.begin(), name.end()));
    }

    Bytes read(std::uint32_t count)
    {
        Bytes payload(4);
        locklink::putLe32(payload.data(), count);
        return call(FrameType::Read, payload);
    }

    Bytes exchange(const Bytes &request)
    {
        Bytes header(64);
        header[0] = 5;
        header[4] = 0xA2;
        locklink::putLe32(header.data() + 5, static_cast<std::uint32_t>(request.size()));
        call(FrameType::Write, header);
        read(64);
        call(FrameType::Write, request);
        const Bytes status = read(64);
        const std::uint32_t length = status.size() == 64 ? locklink::getLe32(status.data() + 5) : 0;
        call(FrameType::Write, Bytes(64, 0));
        Bytes reply = read(std::min<std::uint32_t>(length, 65536));
        if (length > 65536) {
            call(FrameType::Write, Bytes(64, 0));
            const Bytes rest = read(length - 65536);
            reply.insert(reply.end(), rest.begin(), rest.end());
        }
        return reply;
    }

  private:
    locksim::LinkSession m_session;
};

} // namespace

int main()
{
    QTemporaryDir dir;
    const locksim::StateFile file(dir.filePath(QStringLiteral("full.json")));
    if (!dir.isValid() || !writeFullState(file.path())) {
        std::fprintf(stderr, "cannot write the state file\n");
        return 1;
    }

    locksim::LockState state;
    QString error;
    if (!file.load(state, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    locksim::LockDevice device(state, locksim::FaultSwitches{});
    MemoryLink link(device);
    link.text(FrameType::OpenDevice, R"(\\.\pinpad0)");
    link.text(FrameType::OpenPipe, R"(\\.\pinpad0\0\0\0\82)");
    link.text(FrameType::OpenPipe, R"(\\.\pinpad0\0\0\0\02)");

    const Bytes list = link.exchange({0x12, 0, 0, 0, 0, 0, 0, 0, 0});
    const Bytes record = link.exchange({0x12, 1, 0, 0, 0, 0x57, 0x04, 0, 0}); // user 1111
    const Bytes audit = link.exchange({0x07, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0});
    Bytes putUser(13 + 120 + 800);
    putUser[0] = 0x13;
    putUser[1] = 1;
    locklink::putLe32(putUser.data() + 5, 5555);
    locklink::putLe32(putUser.data() + 13, 5555);
    putUser[13 + 4] = 0x41;
    const Bytes accepted = link.exchange(putUser);
    if (device.processor().takeChanged() && !file.save(state, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    const bool full = list.size() == 9 + 4 * 625 && record.size() == 13 + 120 + 5 * 800 &&
                      audit.size() == 13 + 16 * 32767 && accepted.size() == 9 && accepted[8] == 1;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("users %zu, audit records %zu, audit reply %zu bytes\n", state.users.size(),
                state.audit.size(), audit.size());
    std::printf("peak RSS: %.1f MB (goal: below 50 MB)\n", usage.ru_maxrss / 1024.0);
    return full ? 0 : 1;
}
