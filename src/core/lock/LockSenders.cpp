/*
 * Builds the upload packets, for the most part straight from database rows. The multi-row senders
 * bind a vector of ResultColumn and pass forEachRow a function that turns the current row into one
 * packet and sends it; false from that function ends the loop and becomes the sender's result. The
 * columns are overwritten by each fetch, so a row's values must be used within its call. SendUser
 * and SendLockClock send one packet each, without that loop.
 */
#include "core/lock/LockSenders.h"

#include "core/app/Clock.h"
#include "core/db/DbDescriptors.h"
#include "core/db/DbLockGuard.h"
#include "core/db/DbStatement.h"
#include "core/lock/LockBasicCommands.h"
#include "core/lock/LockBytes.h"
#include "core/lock/LockChannel.h"
#include "core/lock/LockUserRecord.h"
#include "core/lock/ParseDigits.h"
#include "core/lock/ScheduleTimes.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{

// The user record starts at this byte of the PutUser request.
constexpr std::size_t kPutUserHeader = 13;
constexpr std::size_t kAcceptByte = 5;

// One bound result column: an integer, or a text of `characters` at most.
struct ResultColumn {
    SQLINTEGER integer = 0;
    // SQLBindCol keeps the address of this buffer, so the text must not be resized, nor the column
    // moved, while the statement is in use.
    std::string text;
    bool isText = false;
    // Filled by ODBC at each fetch with the value's length, or with SQL_NULL_DATA for a NULL.
    SQLLEN indicator = 0;

    static ResultColumn number() { return {}; }
    static ResultColumn chars(int characters)
    {
        ResultColumn c;
        c.isText = true;
        // Given its full size up front, because ODBC writes into the string's own storage.
        c.text.assign(static_cast<std::size_t>(TextBufferSize(characters)), '\0');
        return c;
    }
    std::string_view textValue() const
    {
        // Going through c_str() ends the view at the first zero instead of at the buffer's size.
        // The view points into the buffer and holds only until the next fetch.
        return indicator == SQL_NULL_DATA ? std::string_view{} : std::string_view(text.c_str());
    }
    int intValue() const { return indicator == SQL_NULL_DATA ? 0 : integer; }
};

// Runs the query under the database lock and calls `onRow` for every row,
// the lock still held, until it returns false (an exchange without reply);
// false then. A query that cannot run sends nothing and counts as done.
bool forEachRow(const std::string &query, std::vector<ResultColumn> &columns,
                const std::function<bool()> &onRow)
{
    // Declared before the statement, so the statement is destroyed first, with the lock still
    // held.
    DbLockGuard guard;
    DbStatement statement;
    if (!statement.allocated())
        return true;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        ResultColumn &c = columns[i];
        // ODBC numbers result columns from 1.
        const auto number = static_cast<SQLUSMALLINT>(i + 1);
        if (c.isText)
            SQLBindCol(statement.handle(), number, SQL_C_CHAR, c.text.data(),
                       static_cast<SQLLEN>(c.text.size()), &c.indicator);
        else
            SQLBindCol(statement.handle(), number, SQL_C_LONG, &c.integer, 0, &c.indicator);
    }
    const bool ran = SQL_SUCCEEDED(
        SQLExecDirect(statement.handle(),
                      reinterpret_cast<SQLCHAR *>(const_cast<char *>(query.c_str())), SQL_NTS));
    // Comes before the check of ran, so that a failed query is recorded too.
    statement.recordOutcome();
    if (!ran)
        return true;
    for (;;) {
        // ODBC leaves the buffer of a NULL column untouched, so the previous row's value would
        // otherwise remain in it.
        for (ResultColumn &c : columns) {
            std::fill(c.text.begin(), c.text.end(), '\0');
            c.integer = 0;
        }
        // The end of the rows and a failed fetch both end the loop as done; only onRow can make
        // the result false.
        if (!SQL_SUCCEEDED(SQLFetch(statement.handle())))
            return true;
        if (!onRow())
            return false;
    }
}

std::string withZone(const char *format, int zone)
{
    // The format must contain exactly one %d, and the finished text must fit in 255 characters, as
    // snprintf cuts off the rest.
    char text[256];
    std::snprintf(text, sizeof text, format, zone);
    return text;
}

// Writes four bytes at out, start time before end time and hour before minute; the caller provides
// the room.
void putTimes(std::uint8_t *out, std::string_view stime)
{
    const ScheduleTimes t = parseScheduleTimes(stime);
    out[0] = t.startHour;
    out[1] = t.startMinute;
    out[2] = t.endHour;
    out[3] = t.endMinute;
}

// Types 1 (Basic) and 2 (Passage) are the lock's type 1; 3-5 are their own;
// anything else repeats the previous entry's type.
std::uint8_t lockScheduleType(int type, std::uint8_t previous)
{
    if (type == 1 || type == 2)
        return 1;
    if (type >= 3 && type <= 5)
        return static_cast<std::uint8_t>(type);
    return previous;
}

} // namespace

std::optional<QString> SendUser(int zone, int group, int userId)
{
    beginLockRequest(LockCommand::PutUser);
    const auto request = RequestArea();
    request[1] = 1;
    lockbytes::putLe32(request.data() + 5, static_cast<std::uint32_t>(userId));
    // The span always has room for a template, but the length grows only by what was built:
    // BuildUserRecord returns the shorter size for a user without fingerprint access.
    RequestLength() += BuildUserRecord(
        zone, group, userId, request.subspan<kPutUserHeader, kLockUserWithTemplateSize>());
    const std::int32_t n = SendLockCommand();
    // No reply gives an empty result, which ends the upload, while a refusal gives FAIL, which
    // does not.
    if (n == 0)
        return std::nullopt;
    // A reply too short to hold the accept byte did not accept the user.
    const std::uint8_t accept =
        static_cast<std::size_t>(n) > kAcceptByte ? ReplyArea()[kAcceptByte] : 0;
    // Both 0 and 0xFF mean refused. A reply of 5 bytes ends before byte 5 and is a FAIL; one of 6
    // bytes with 1 there is a SUCCESS.
    return accept == 0 || accept == 0xFF ? QStringLiteral("FAIL") : QStringLiteral("SUCCESS");
}

bool SendLockSettings(int zone)
{
    // The order of the selected columns is the packet layout: opentime goes to byte 1, and so on
    // up to multientry in byte 6. Reordering the query would change the settings sent.
    std::vector<ResultColumn> columns(6, ResultColumn::chars(1));
    return forEachRow(
        withZone("select z.opentime, z.audio, z.lockout, z.reg_level, z.match_level, "
                 "z.multientry from tzone z, tlock l\t\t\t\t\t\twhere l.id = z.id and "
                 "l.id = %d",
                 zone),
        columns, [&columns] {
            beginLockRequest(LockCommand::PutSettings);
            for (std::size_t i = 0; i < columns.size(); ++i)
                RequestArea()[1 + i] =
                    static_cast<std::uint8_t>(ParseDigits(columns[i].textValue(), 1, 10));
            return SendLockCommand() != 0;
        });
}

bool SendLockClock()
{
    // Read once, so that date and time belong to the same moment even around midnight.
    const QDateTime now = localNow();
    const QDate date = now.date();
    const QTime time = now.time();
    LockTime lockTime;
    lockTime.year = static_cast<std::uint16_t>(date.year());
    lockTime.month = static_cast<std::uint8_t>(date.month());
    lockTime.day = static_cast<std::uint8_t>(date.day());
    lockTime.hour = static_cast<std::uint8_t>(time.hour());
    lockTime.minute = static_cast<std::uint8_t>(time.minute());
    lockTime.second = static_cast<std::uint8_t>(time.second() + 1);
    const bool answered = SetLockClock(lockTime) != 0;
    // Lets pending events such as repaints run after the blocking exchange; skipped where no Qt
    // application exists.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    return answered;
}

bool SendZoneSchedules(int zone)
{
    // Sent ahead of the query, so it goes out even for a zone without schedule rows.
    beginLockRequest(LockCommand::PutSchedule);
    if (SendLockCommand() == 0)
        return false;

    std::vector<ResultColumn> columns{ResultColumn::number(), ResultColumn::number(),
                                      ResultColumn::chars(8)};
    // Both live outside the function below because they carry over from row to row.
    std::uint8_t sequence = 0;
    std::uint8_t type = 0;
    // Rows of type 10 are left out here; they are the users' own schedules, which
    // fillUserSchedules puts into the user record.
    return forEachRow(
        withZone("select distinct type, daycode, stime from tGroupSchedule where zid = "
                 "%d and stime > '0' and type < 10  order by type",
                 zone),
        columns, [&] {
            beginLockRequest(LockCommand::PutSchedule);
            const auto request = RequestArea();
            // Relies on the query's order by type: rows of types 1, 2, 4 and 7 are sent as 1, 1, 4
            // and 4.
            type = lockScheduleType(columns[0].intValue(), type);
            // Incremented before use, so the entries count from 1.
            request[1] = ++sequence;
            request[2] = type;
            request[3] = static_cast<std::uint8_t>(columns[1].intValue());
            putTimes(request.data() + 4, columns[2].textValue());
            return SendLockCommand() != 0;
        });
}

bool SendHolidays()
{
    std::vector<ResultColumn> columns{ResultColumn::chars(4), ResultColumn::chars(4)};
    std::uint8_t sequence = 0;
    // The query has no zone condition: every row of tHoliday is sent, whatever the zone of the
    // upload.
    return forEachRow("select start_date, end_date from tHoliday", columns, [&] {
        beginLockRequest(LockCommand::PutHoliday);
        const auto request = RequestArea();
        request[1] = ++sequence;
        // Each date is four characters taken as two pairs, so "1225" is split into "12" and "25".
        // The start date fills bytes 2-3 and the end date bytes 4-5.
        request[2] = digitPair(columns[0].textValue(), 0);
        request[3] = digitPair(columns[0].textValue(), 2);
        request[4] = digitPair(columns[1].textValue(), 0);
        request[5] = digitPair(columns[1].textValue(), 2);
        return SendLockCommand() != 0;
    });
}

bool SendGgmSchedule(int zone)
{
    std::vector<ResultColumn> columns{ResultColumn::number(), ResultColumn::chars(8)};
    // Group 1 is the one that groupFlags marks with kGgm.
    return forEachRow(
        withZone("select daycode, stime from tGroupSchedule where zid = %d and gid = 1 and "
                 "daycode > 0",
                 zone),
        columns, [&columns] {
            beginLockRequest(LockCommand::PutGgmSchedule);
            const auto request = RequestArea();
            // Day code and times sit at bytes 3-7 as in a PutSchedule entry, but no sequence
            // number or type is set.
            request[3] = static_cast<std::uint8_t>(columns[0].intValue());
            putTimes(request.data() + 4, columns[1].textValue());
            return SendLockCommand() != 0;
        });
}
