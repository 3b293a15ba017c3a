#include "core/lock/LockUserRecord.h"

#include "core/db/DbHelpers.h"
#include "core/db/ListHelpers.h"
#include "core/lock/LockBytes.h"
#include "core/lock/ParseDigits.h"
#include "core/lock/ScheduleTimes.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

constexpr std::size_t kDayCodeCount = 13;
constexpr std::size_t kStoredFingerprintBytes = 4004;
constexpr std::size_t kCountBytes = 4;

std::uint8_t groupFlags(int group)
{
    switch (group) {
    case 1:
        return lockuser::kManager | lockuser::kGgm;
    case 2:
        return lockuser::kManager;
    case 3:
        return lockuser::kPassage;
    default:
        return 0;
    }
}

std::uint8_t accessFlags(char accessType)
{
    if (accessType == '1')
        return lockuser::kFingerprint;
    if (accessType == '2')
        return lockuser::kCardAccess;
    return 0;
}

// The user's schedule row of each day code 1-13, read with one statement
// instead of one per day code; the unique key over zone, group, user and day
// code leaves at most one row per day, and should a database hold more, the
// first one counts, as it would for a lookup of that day alone.
void fillUserSchedules(int zone, int group, int userId, std::span<std::uint8_t> record)
{
    char query[200];
    std::snprintf(query, sizeof query,
                  "select daycode, stime from tGroupSchedule where zid = %d and gid = %d and "
                  "uid = %d and type = 10 and daycode >= 1 and daycode <= %d",
                  zone, group, userId, static_cast<int>(kDayCodeCount));
    std::vector<RowRecord> rows;
    ReadRows(query, rows);
    std::bitset<kDayCodeCount + 1> filled;
    for (const RowRecord &row : rows) {
        const auto day = static_cast<std::size_t>(row.column1);
        if (day < 1 || day > kDayCodeCount || filled.test(day))
            continue;
        filled.set(day);
        const ScheduleTimes times = parseScheduleTimes(row.column2.toLatin1().toStdString());
        record[lockuser::kScheduleMarker] = 3;
        record[lockuser::kDayCodes + day] = static_cast<std::uint8_t>(row.column1);
        record[lockuser::kStartHours + day] = times.startHour;
        record[lockuser::kStartMinutes + day] = times.startMinute;
        record[lockuser::kEndHours + day] = times.endHour;
        record[lockuser::kEndMinutes + day] = times.endMinute;
    }
}

} // namespace

std::int32_t BuildUserRecord(int zone, int group, int userId,
                             std::span<std::uint8_t, kLockUserWithTemplateSize> out)
{
    std::fill(out.begin(), out.end(), std::uint8_t{0});

    SQLSMALLINT groupId = 0;
    char validtype[TextBufferSize(1)] = {};
    char seculevel[TextBufferSize(1)] = {};
    char cardnum[TextBufferSize(14)] = {};
    std::array<std::uint8_t, kStoredFingerprintBytes> fpdata{};
    const ColumnDesc columns[] = {
        {"g_id", SQL_C_SHORT, &groupId, 0, nullptr},
        {"validtype", SQL_C_CHAR, validtype, sizeof validtype, nullptr},
        {"seculevel", SQL_C_CHAR, seculevel, sizeof seculevel, nullptr},
        {"cardnum", SQL_C_CHAR, cardnum, sizeof cardnum, nullptr},
        {"fpdata", SQL_C_BINARY, fpdata.data(), static_cast<SQLLEN>(fpdata.size()), nullptr}};
    // A missing user is sent with what could be read: its receivers stay empty.
    SelectById("tUser", userId, columns);

    lockbytes::putLe32(out.data(), static_cast<std::uint32_t>(userId));
    out[lockuser::kGroup] = static_cast<std::uint8_t>(group);
    const std::uint8_t flags = groupFlags(groupId) | accessFlags(validtype[0]) | lockuser::kAlways;
    out[lockuser::kFlags] = flags;
    // The level is one character; a longer text (SQLite keeps one) counts by
    // its first.
    const char level = seculevel[0];
    out[lockuser::kLevel] =
        static_cast<std::uint8_t>(0x10 + (level >= '0' && level <= '9' ? level - '0' : 0));
    std::memcpy(out.data() + lockuser::kCard, cardnum,
                std::min(std::strlen(cardnum), lockuser::kCardText));
    fillUserSchedules(zone, group, userId, out.first(kLockUserRecordSize));

    if (!(flags & lockuser::kFingerprint))
        return static_cast<std::int32_t>(kLockUserRecordSize);
    std::copy_n(fpdata.begin() + kCountBytes, kLockTemplateSize, out.begin() + kLockUserRecordSize);
    return static_cast<std::int32_t>(kLockUserWithTemplateSize);
}
