/*
 * Decides what becomes of a user record just read from the lock. It takes the reply left in the
 * channel's reply area, so it must run before the next exchange overwrites that area. The record
 * is decoded and its ID checked, then the table is queried for the same ID, and only a query that
 * finds no row leads to an insert. An existing row is never changed; the size of its stored
 * fingerprint data only selects the status text.
 */
#include "core/lock/DownloadedUser.h"

#include "core/db/DbHelpers.h"
#include "core/db/OperationLog.h"
#include "core/db/ParamBuilder.h"
#include "core/lock/DownloadedRecord.h"
#include "core/lock/LockChannel.h"

#include <algorithm>
#include <array>

namespace
{

// Four count bytes and five templates of 800 bytes: 4 + 5 * 800 = 4004. One template therefore
// takes 804.
constexpr std::size_t kStoredFingerprintBytes = 4004;
constexpr std::size_t kFingerNameBytes = 104;
constexpr SQLLEN kOneTemplateStored = 804;
constexpr SQLLEN kNothingStored = 10;

const QString &kSuccess = kDownloadSuccess;
const QString &kFail = kDownloadFail;
const QString &kSameId = kDownloadSameId;

QByteArray fourZeros()
{
    return QByteArray(4, '\0');
}

QString insertDownloaded(const DownloadedRecord &row)
{
    // A group ID of 0 leaves the new user unassigned, and the image column gets four zero bytes
    // because the reply brings no image.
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

std::optional<QString> StoreDownloadedUser(int requestedId)
{
    // The length is raised to 0 before the cast, since a negative value would turn into a huge
    // unsigned one, and capped so that the span below stays inside the reply area.
    const std::size_t length =
        std::min(static_cast<std::size_t>(std::max(ReplyLength(), 0)), kLockAreaSize);
    if (length < kDownloadedRecordEnd)
        return std::nullopt;
    const DownloadedRecord row =
        decodeDownloadedRecord(std::span<const std::uint8_t>(ReplyArea()).first(length));
    // Another user's record must not be stored in place of the one asked for.
    if (row.id != requestedId) {
        AppendLogLine(QStringLiteral("-1"));
        return kFail;
    }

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
        // A stored length of 0, 4 or 804 reports the same ID; 1604, the size for two templates,
        // goes on to FAIL.
        if (stored == kOneTemplateStored || stored < kNothingStored) {
            AppendLogLine(QStringLiteral("0"));
            return kSameId;
        }
        AppendLogLine(QStringLiteral("-1"));
        return kFail;
    case SelectResult::NoRow:
        AppendLogLine(QStringLiteral("4"));
        return insertDownloaded(row);
    // A failed query does not show that the ID is free, so nothing is inserted.
    case SelectResult::Failed:
        break;
    }
    AppendLogLine(QStringLiteral("-1"));
    return kFail;
}
