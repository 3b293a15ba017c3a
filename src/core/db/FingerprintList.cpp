/*
 * Loads the fingerprint records of a group into one flat list. Each fetched value starts with a
 * 4-byte count, followed by records of 800 bytes; the count is limited to what the settings allow
 * and the value holds. Owners and records are appended in the same row order, so the counts of the
 * earlier owners tell where an owner's records begin.
 */
#include "core/db/FingerprintList.h"

#include "core/app/ProcessState.h"
#include "core/db/DbLockGuard.h"
#include "core/db/DbStatement.h"
#include "core/db/StatementText.h"

#include <algorithm>
#include <array>
#include <string>

namespace
{

constexpr SQLLEN kTemplateBytes = 800;
constexpr SQLLEN kCountBytes = 4;
// Room for the count and five whole records: 4 + 5 * 800 = 4004.
constexpr std::size_t kDataBufferBytes = 4005;

std::int32_t littleEndian32(const std::uint8_t *bytes)
{
    // Shifted as unsigned, so a high top byte cannot overflow a signed int; such a count comes out
    // negative and the caller skips the row.
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
}

// Bytes actually fetched into the buffer for the value's indicator.
SQLLEN fetchedBytes(SQLLEN indicator)
{
    if (indicator == SQL_NULL_DATA)
        return 0;
    // For a value cut to the buffer the indicator holds the full length or SQL_NO_TOTAL, so it is
    // limited to the bytes present.
    if (indicator == SQL_NO_TOTAL || indicator > static_cast<SQLLEN>(kDataBufferBytes))
        return static_cast<SQLLEN>(kDataBufferBytes);
    return std::max<SQLLEN>(indicator, 0);
}

} // namespace

void ReadFingerprintList(FingerprintList &list, int group)
{
    const std::string text = FingerprintListText(group);
    const std::int32_t maxFingers = processState().settings.max_fingers_per_user;
    DbLockGuard guard;
    DbStatement statement;
    if (!statement.allocated())
        return;

    SQLINTEGER userId = 0;
    std::array<std::uint8_t, kDataBufferBytes> data{};
    SQLLEN idIndicator = 0;
    SQLLEN dataIndicator = 0;
    SQLBindCol(statement.handle(), 1, SQL_C_LONG, &userId, 0, &idIndicator);
    SQLBindCol(statement.handle(), 2, SQL_C_BINARY, data.data(), data.size(), &dataIndicator);
    const bool ran = SQL_SUCCEEDED(
        SQLExecDirect(statement.handle(),
                      reinterpret_cast<SQLCHAR *>(const_cast<char *>(text.c_str())), SQL_NTS));

    // Cleared even when the statement failed, so the caller then gets an empty list and not the
    // former one.
    list = FingerprintList{};
    while (ran) {
        dataIndicator = SQL_NULL_DATA;
        if (!SQL_SUCCEEDED(SQLFetch(statement.handle())))
            break;
        // A null or short value holds no records; a count beyond the stored
        // bytes counts only the whole records that are there.
        const SQLLEN bytes = fetchedBytes(dataIndicator);
        if (bytes < kCountBytes)
            continue;
        const std::int32_t stored =
            static_cast<std::int32_t>((bytes - kCountBytes) / kTemplateBytes);
        // With 1604 bytes, a count of 5 and a limit of 3, stored is 1600 / 800 = 2 and n is 2.
        const std::int32_t n = std::min({littleEndian32(data.data()), maxFingers, stored});
        if (n <= 0)
            continue;
        // Owner, records and total grow together by n; rows skipped above add to none of them.
        list.owners.push_back({userId, n});
        const auto first = data.begin() + kCountBytes;
        list.records.insert(list.records.end(), first, first + n * kTemplateBytes);
        list.total += n;
    }
    statement.recordOutcome();
}
