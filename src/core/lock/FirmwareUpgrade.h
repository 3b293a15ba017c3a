#pragma once

// Sending a firmware file to the lock, unchanged, in FirmwareBlock packets
// through the lock channel. Runs on the user-interface thread, one exchange
// at a time; between exchanges it reports progress and asks whether to stop,
// so the caller may repaint and let the user stop the transfer there. The
// messages go through the Prompter.

#include <QString>

#include <cstdint>
#include <functional>

// Largest block of the file in one packet.
inline constexpr std::uint32_t kFirmwareBlockSize = 61440;
// The packet header: code, file size, offset and block length.
inline constexpr int kFirmwareHeaderSize = 13;

enum class FirmwareOutcome {
    Complete,    // the lock took every byte of the file
    Incomplete,  // ended before the file's end: by the lock, or the file shrank
    NothingSent, // empty file, or one too large for the packet's size field
    OpenError,   // "File Open Error!" shown
    NoReply,     // the cable message shown
    Stopped,     // the caller asked to stop between blocks
};

struct FirmwareTransferHooks {
    // After each block the lock asked to follow: blocks sent, blocks in all.
    std::function<void(int sent, int total)> progress;
    // Asked between blocks; true ends the transfer there.
    std::function<bool()> stopRequested;
};

FirmwareOutcome sendFirmwareFile(const QString &path, const FirmwareTransferHooks &hooks = {});
