#pragma once

// Sending a firmware file to the lock, unchanged, in FirmwareBlock packets
// through the lock channel. Runs on the user-interface thread, one exchange
// at a time, and reports progress after each block so that the caller may
// repaint. Once started, a transfer runs to its end: a lock left with half
// an image is worse than a long wait. The messages go through the Prompter.

#include <QString>

#include <cstdint>
#include <functional>

// Largest block of the file in one packet.
inline constexpr std::uint32_t kFirmwareBlockSize = 61440;
// The packet header: code, file size, offset and block length.
inline constexpr int kFirmwareHeaderSize = 13;

enum class FirmwareOutcome {
    Complete,    // the lock took every byte of the file
    EndedByLock, // the lock ended the transfer itself (a non-zero continue flag)
    Incomplete,  // ended before the file's end: a reply too short to say, or the file shrank
    NothingSent, // empty file, or one too large for the packet's size field
    OpenError,   // "File Open Error!" shown
    NoReply,     // the cable message shown
};

// After each block the lock asked to follow: blocks sent, blocks in all.
using FirmwareProgress = std::function<void(int sent, int total)>;

FirmwareOutcome sendFirmwareFile(const QString &path, const FirmwareProgress &progress = {});
