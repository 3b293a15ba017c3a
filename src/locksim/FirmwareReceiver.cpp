/*
 * Checks each block against the image collected so far, appends it, and on the last byte derives a
 * version and digest for the caller's FirmwareInfo. A refusal leaves that FirmwareInfo untouched
 * and resets the state, so the sender must begin again at offset 0.
 */
#include "locksim/FirmwareReceiver.h"

#include "locksim/ByteOrder.h"

#include <QCryptographicHash>

#include <algorithm>
#include <string_view>

namespace locksim
{

namespace
{

constexpr std::size_t kBlockHeaderSize = 13;
constexpr std::string_view kVersionMagic = "VGLOFW";

} // namespace

FirmwareReceiver::Outcome FirmwareReceiver::receive(std::span<const std::uint8_t> request,
                                                    FirmwareInfo &firmware)
{
    if (request.size() < kBlockHeaderSize) {
        m_image.clear();
        m_size = 0;
        return Outcome::Refused;
    }
    const std::uint32_t size = getLe32(request.data() + 1);
    const std::uint32_t offset = getLe32(request.data() + 5);
    const std::uint32_t length = getLe32(request.data() + 9);
    // Offset 0 starts over, even in the middle of another image.
    if (offset == 0) {
        m_image.clear();
        m_size = size;
    }
    // The order matters: offset equals the bytes held, which stay below the declared size, so size
    // - offset cannot wrap. For a size of 100000, a block of 61440 at offset 0 is accepted and one
    // of 38560 at offset 61440 installs.
    const bool fits = size != 0 && size <= kMaxFirmwareImage && size == m_size &&
                      offset == m_image.size() && length != 0 && length <= kMaxFirmwareBlock &&
                      length == request.size() - kBlockHeaderSize && length <= size - offset;
    if (!fits) {
        m_image.clear();
        m_size = 0;
        return Outcome::Refused;
    }
    m_image.insert(m_image.end(), request.begin() + kBlockHeaderSize, request.end());
    if (m_image.size() < m_size)
        return Outcome::Accepted;
    install(firmware);
    return Outcome::Installed;
}

void FirmwareReceiver::install(FirmwareInfo &firmware)
{
    const bool tagged = m_image.size() >= kVersionMagic.size() + 2 &&
                        std::equal(kVersionMagic.begin(), kVersionMagic.end(), m_image.begin());
    if (tagged) {
        firmware.major = m_image[kVersionMagic.size()];
        firmware.minor = m_image[kVersionMagic.size() + 1];
    } else if (firmware.minor == 255) {
        firmware.major = static_cast<std::uint8_t>(firmware.major + 1);
        firmware.minor = 0;
    } else {
        ++firmware.minor;
    }
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(m_image.data(), static_cast<qsizetype>(m_image.size())),
        QCryptographicHash::Sha256);
    firmware.imageSize = m_size;
    firmware.imageSha256 = digest.toHex().toStdString();
    m_image.clear();
    // clear() alone would keep the capacity, up to 8 MiB.
    m_image.shrink_to_fit();
    m_size = 0;
}

} // namespace locksim
