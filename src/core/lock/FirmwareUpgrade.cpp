/*
 * Streams a firmware file to the lock block by block, each block in a request of its own that
 * waits for the reply before the next is read. The offset counts the bytes already accepted and,
 * with the file size, decides when the transfer is over. The reply to each block decides whether
 * to go on.
 */
#include "core/lock/FirmwareUpgrade.h"

#include "core/app/Prompter.h"
#include "core/lock/LockBytes.h"
#include "core/lock/LockChannel.h"

#include <QFile>

#include <limits>

namespace
{

const QString kFileOpenErrorText = QStringLiteral("File Open Error!");

// Byte 13 of the lock's reply: 0 asks for the next block.
constexpr int kContinueFlag = 13;

} // namespace

FirmwareOutcome sendFirmwareFile(const QString &path, const FirmwareProgress &progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showPlainMessage(kFileOpenErrorText);
        return FirmwareOutcome::OpenError;
    }
    const qint64 fileSize = file.size();
    // The packet carries the size in 32 bits; a larger file cannot be described.
    if (fileSize <= 0 || fileSize > std::numeric_limits<std::uint32_t>::max())
        return FirmwareOutcome::NothingSent;
    const auto size = static_cast<std::uint32_t>(fileSize);
    const int total = static_cast<int>((size + kFirmwareBlockSize - 1) / kFirmwareBlockSize);

    std::uint32_t offset = 0;
    // A file of 100000 bytes goes out as 61440 bytes at offset 0 and 38560 at offset 61440.
    for (int sent = 1;; ++sent) {
        beginLockRequest(LockCommand::FirmwareBlock);
        std::uint8_t *packet = RequestArea().data();
        const qint64 read =
            file.read(reinterpret_cast<char *>(packet + kFirmwareHeaderSize), kFirmwareBlockSize);
        // The file shrank under us: the lock would wait for bytes that never come.
        if (read <= 0)
            return FirmwareOutcome::Incomplete;
        const auto length = static_cast<std::uint32_t>(read);
        lockbytes::putLe32(packet + 1, size);
        lockbytes::putLe32(packet + 5, offset);
        lockbytes::putLe32(packet + 9, length);
        // The length read replaces the full block size here, so a short last block is sent without
        // the cleared bytes behind it.
        RequestLength() = kFirmwareHeaderSize + static_cast<std::int32_t>(length);

        if (SendLockCommand() == 0) {
            showMessage(kConnectLockText);
            return FirmwareOutcome::NoReply;
        }
        // The flag may be read only if the reply reaches it, as bytes past the reply length are
        // left from older replies. A short reply to the last block still counts as complete, but
        // without a progress call.
        if (ReplyLength() <= kContinueFlag)
            return offset + length >= size ? FirmwareOutcome::Complete
                                           : FirmwareOutcome::Incomplete;
        if (ReplyArea()[kContinueFlag] != 0)
            return FirmwareOutcome::EndedByLock;
        // Advancing by the bytes really read keeps the blocks contiguous even after a short read.
        offset += length;
        if (progress)
            progress(sent, total);
        if (offset >= size)
            return FirmwareOutcome::Complete;
    }
}
