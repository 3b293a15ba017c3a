#include "core/lock/DownloadedUser.h"

#include "core/db/DbHelpers.h"
#include "core/db/OperationLog.h"
#include "core/db/ParamBuilder.h"
#include "core/lock/LockBytes.h"
#include "core/lock/LockChannel.h"
#include "core/lock/LockUserRecord.h"

#include <QByteArray>

#include <algorithm>
#include <array>

namespace
{

constexpr std::size_t kRecordOffset = 13;
constexpr std::size_t kTemplatesOffset = kRecordOffset + kLockUserRecordSize; // 133
constexpr std::size_t kMaxTemplates = 5; // what the stored 4004 bytes hold
constexpr std::size_t kStoredFingerprintBytes = 4004;
constexpr std::size_t kFingerNameBytes = 104;
constexpr int kFirstFingerNames = 5;
constexpr SQLLEN kOneTemplateStored = 804;
constexpr SQLLEN kNothingStored = 10;

const QString kSuccess = QStringLiteral("SUCCESS");
const QString kFail = QStringLiteral("FAIL");
const QString kSameId = QStringLiteral("Same ID exists. Not Downloaded.");

QByteArray fourZeros()
{
    return QByteArray(4, '\0');
}

struct DownloadedRow {
    int id = 0;
    QString validtype;
    QString seculevel;
    QString cardnum;
    QByteArray fpdata = fourZeros();
    QByteArray fpname = fourZeros();
};

DownloadedRow decodeReply(std::span<const std::uint8_t> reply)
{
    const std::span<const std::uint8_t> record = reply.subspan(kRecordOffset, kLockUserRecordSize);
    DownloadedRow row;
    row.id = static_cast<int>(lockbytes::getLe32(record.data()));
    const std::uint8_t flags = record[lockuser::kFlags];
    row.validtype = downloadedAccessType(flags);
    row.seculevel = QString::number(record[lockuser::kLevel] & 0x0F);
    const auto card = record.subspan(lockuser::kCard, lockuser::kCardText);
    const auto cardEnd = std::find(card.begin(), card.end(), std::uint8_t{0});
    row.cardnum = QString::fromLatin1(reinterpret_cast<const char *>(card.data()),
                                      static_cast<qsizetype>(cardEnd - card.begin()));
    if (flags & lockuser::kFingerprint) {
        const std::span<const std::uint8_t> prints = reply.subspan(kTemplatesOffset);
        const std::size_t n = std::min(prints.size() / kLockTemplateSize, kMaxTemplates);
        std::array<std::uint8_t, 4> count{};
        lockbytes::putLe32(count.data(), static_cast<std::uint32_t>(n));
        row.fpdata = QByteArray(reinterpret_cast<const char *>(count.data()), 4);
        row.fpdata.append(reinterpret_cast<const char *>(prints.data()),
                          static_cast<qsizetype>(n * kLockTemplateSize));
        const auto named = kFirstFingerNames + static_cast<qsizetype>(n);
        row.fpname = QByteArray(named, '\1') +
                     QByteArray(static_cast<qsizetype>(kFingerNameBytes) - named, '\0');
    }
    return row;
}

QString insertDownloaded(const DownloadedRow &row)
{
    ParamBuilder params;
    params.integer("id", row.id)
        .integer("g_id", 0)
        .text("seculevel", row.seculevel)
        .text("validtype", row.validtype)
        .text("cardnum", row.cardnum)
        .bytes("fpdata", row.fpdata)
        .bytes("fpimage", fourZeros())
        .bytes("fpname", row.fpname);
    return InsertRow("tUser", params.descriptors()) ? kSuccess : kFail;
}

} // namespace

QString downloadedAccessType(std::uint8_t flags)
{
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

std::optional<QString> StoreDownloadedUser(int requestedId)
{
    const std::size_t length =
        std::min(static_cast<std::size_t>(std::max(ReplyLength(), 0)), kLockAreaSize);
    if (length < kTemplatesOffset)
        return std::nullopt;
    const DownloadedRow row = decodeReply(std::span<const std::uint8_t>(ReplyArea()).first(length));

    SQLSMALLINT groupId = 0;
    std::array<std::uint8_t, kStoredFingerprintBytes> fpdata{};
    std::array<std::uint8_t, 4> fpimage{};
    std::array<std::uint8_t, kFingerNameBytes> fpname{};
    SQLLEN fpdataLength = SQL_NULL_DATA;
    const ColumnDesc columns[] = {
        {"g_id", SQL_C_SHORT, &groupId, 0, nullptr},
        {"fpdata", SQL_C_BINARY, fpdata.data(), static_cast<SQLLEN>(fpdata.size()), &fpdataLength},
        {"fpimage", SQL_C_BINARY, fpimage.data(), static_cast<SQLLEN>(fpimage.size()), nullptr},
        {"fpname", SQL_C_BINARY, fpname.data(), static_cast<SQLLEN>(fpname.size()), nullptr}};
    const SelectResult found = SelectById("tUser", requestedId, columns);

    // Without a stored value (no such user, or a null) the length logged is 0.
    const SQLLEN stored = fpdataLength == SQL_NULL_DATA ? 0 : fpdataLength;
    AppendLogLine(QStringLiteral("카드있음 ,   지문은 swsize:%1").arg(stored));
    switch (found) {
    case SelectResult::Row:
        if (stored == kOneTemplateStored || stored < kNothingStored) {
            AppendLogLine(QStringLiteral("0"));
            return kSameId;
        }
        AppendLogLine(QStringLiteral("-1"));
        return kFail;
    case SelectResult::NoRow:
        AppendLogLine(QStringLiteral("4"));
        return insertDownloaded(row);
    case SelectResult::Failed:
        break;
    }
    AppendLogLine(QStringLiteral("-1"));
    return kFail;
}
