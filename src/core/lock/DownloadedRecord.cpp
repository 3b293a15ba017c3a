/*
 * Turns the raw reply about one user into the texts and byte fields of a new user row. The
 * fixed-size user record gives the ID, access type, level and card number. The templates behind it
 * are read only when the fingerprint flag is set; without it both byte fields keep their four-zero
 * defaults. The result depends on nothing but the reply passed in.
 */
#include "core/lock/DownloadedRecord.h"

#include "core/lock/LockBytes.h"
#include "core/lock/LockUserRecord.h"

#include <algorithm>
#include <array>

namespace
{

constexpr std::size_t kRecordOffset = 13;
constexpr std::size_t kMaxTemplates = 5; // what the stored 4004 bytes hold
constexpr std::size_t kFingerNameBytes = 104;
constexpr int kFirstFingerNames = 5;
// The highest matching level the user row offers ("9 : Highest").
constexpr int kHighestStoredLevel = 9;

} // namespace

QString downloadedAccessType(std::uint8_t flags)
{
    // The mask keeps bits 0, 3, 4 and 5: 0x49 is read as 0x09 and gives "4", while 0x11 matches no
    // case and gives "0".
    switch (flags & 0x39) {
    case 0x01:
        return QStringLiteral("1");
    case 0x08:
        return QStringLiteral("2");
    case 0x09:
        return QStringLiteral("4");
    case 0x20:
        return QStringLiteral("9");
    default:
        return QStringLiteral("0");
    }
}

DownloadedRecord decodeDownloadedRecord(std::span<const std::uint8_t> reply)
{
    const std::span<const std::uint8_t> record = reply.subspan(kRecordOffset, kLockUserRecordSize);
    DownloadedRecord row;
    row.id = static_cast<int>(lockbytes::getLe32(record.data()));
    const std::uint8_t flags = record[lockuser::kFlags];
    row.validtype = downloadedAccessType(flags);
    // The row holds one digit: a lock level of 10-15 is kept as the highest.
    row.seculevel = QString::number(std::min(record[lockuser::kLevel] & 0x0F, kHighestStoredLevel));
    const auto card = record.subspan(lockuser::kCard, lockuser::kCardText);
    // A card text that fills its field has no zero byte; the search then stops at the field's end
    // and the whole field is taken.
    const auto cardEnd = std::find(card.begin(), card.end(), std::uint8_t{0});
    row.cardnum = QString::fromLatin1(reinterpret_cast<const char *>(card.data()),
                                      static_cast<qsizetype>(cardEnd - card.begin()));
    if (flags & lockuser::kFingerprint) {
        const std::span<const std::uint8_t> prints = reply.subspan(kDownloadedRecordEnd);
        // The whole-number division drops a cut-off last template, and a reply that ends with the
        // user record gives n = 0.
        const std::size_t n = std::min(prints.size() / kLockTemplateSize, kMaxTemplates);
        std::array<std::uint8_t, 4> count{};
        lockbytes::putLe32(count.data(), static_cast<std::uint32_t>(n));
        row.fpdata = QByteArray(reinterpret_cast<const char *>(count.data()), 4);
        row.fpdata.append(reinterpret_cast<const char *>(prints.data()),
                          static_cast<qsizetype>(n * kLockTemplateSize));
        // Two templates give 7 bytes of 1 followed by 97 of 0, 104 in all.
        const auto named = kFirstFingerNames + static_cast<qsizetype>(n);
        row.fpname = QByteArray(named, '\1') +
                     QByteArray(static_cast<qsizetype>(kFingerNameBytes) - named, '\0');
    }
    return row;
}
