// Peak memory of the real lock emulator process (vigilo-locksim) at its
// largest: 625 users with five fingerprint templates each and a full audit
// trail of 32767 records, loaded from its state file, served over the lock
// link through the real transport library (user list, user record, the
// 524285-byte audit reply) and saved back after a change. Prints the
// process's peak resident set (VmHWM) in MB; the goal is below 50 MB.

#include "locksim/AuditSeeder.h"
#include "shared/ProcessMemory.h"
#include "support/EmulatorLock.h"
#include "transport/LockLinkFrame.h"
#include "transport/TALON4xxFP.h"

#include <QString>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// The emulator's state file, written as text.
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

// One request and its reply through the transport library; empty on failure.
Bytes exchange(const Bytes &request)
{
    static Bytes reply(524288);
    std::int32_t length = 0;
    if (FPUSBSend(request.data(), static_cast<std::int32_t>(request.size()), reply.data(),
                  &length) != 1 ||
        length <= 0)
        return {};
    return Bytes(reply.begin(), reply.begin() + length);
}

} // namespace

int main()
{
    EmulatorLock lock;
    if (!writeFullState(QString::fromStdString(lock.statePath())) || !lock.start()) {
        std::fprintf(stderr, "cannot start the emulator on the full state file\n");
        return 1;
    }

    const Bytes list = exchange({0x12, 0, 0, 0, 0, 0, 0, 0, 0});
    const Bytes record = exchange({0x12, 1, 0, 0, 0, 0x57, 0x04, 0, 0}); // user 1111
    const Bytes audit = exchange({0x07, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0});
    Bytes putUser(13 + 120 + 800);
    putUser[0] = 0x13;
    putUser[1] = 1;
    locklink::putLe32(putUser.data() + 5, 5555);
    locklink::putLe32(putUser.data() + 13, 5555);
    putUser[13 + 4] = 0x41;
    // The library's byte-order fix-up puts the lock's answer into byte 5.
    const Bytes accepted = exchange(putUser);
    // User 5555 is one of the 625: the upload replaces it, and the emulator
    // has saved the change when it answers the next request.
    const Bytes after = exchange({0x12, 0, 0, 0, 0, 0, 0, 0, 0});

    const long peakKiB = peakResidentKiB(std::to_string(lock.pid()));
    lock.stop();
    const bool full = list.size() == 9 + 4 * 625 && record.size() == 13 + 120 + 5 * 800 &&
                      audit.size() == 13 + 16 * 32767 && accepted.size() == 9 && accepted[5] == 1 &&
                      after.size() == 9 + 4 * 625;
    std::printf("replies: user list %zu, user record %zu, audit %zu bytes; after the upload "
                "%zu users\n",
                list.size(), record.size(), audit.size(),
                after.size() < 9 ? 0 : (after.size() - 9) / 4);
    std::printf("vigilo-locksim peak RSS (VmHWM): %.1f MB (goal: below 50 MB)\n", peakKiB / 1024.0);
    return full && peakKiB > 0 ? 0 : 1;
}
