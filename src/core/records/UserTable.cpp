/*
 * Moves user records between tUser and memory by describing each column to the database helpers. A
 * read prepares one buffer per text or binary column, passes their addresses in a column list, and
 * builds its result from them only after SelectById reports a row. A write turns its values into
 * named parameters and passes their descriptors to InsertRow or UpdateById. No state is kept
 * between calls.
 */
#include "core/records/UserTable.h"

#include "core/db/ParamBuilder.h"

#include <algorithm>
#include <vector>

namespace
{

constexpr char kTable[] = "tUser";

// One fetched column: the buffer and the length or null indicator.
struct Fetched {
    // The parentheses choose the vector's count-and-value constructor; braces would take both
    // arguments as elements.
    explicit Fetched(SQLLEN size) : buffer(std::size_t(size), '\0') {}

    // The descriptor holds the addresses of this object's buffer and indicator, so the object must
    // neither move nor be destroyed before the select has returned.
    ColumnDesc column(const char *name, SQLSMALLINT cType)
    {
        return {name, cType, buffer.data(), SQLLEN(buffer.size()), &indicator};
    }
    // The bytes received, cut to the buffer (a null reads as empty); a text
    // buffer keeps room for its terminator.
    QByteArray bytes(bool isText) const
    {
        // Negative indicators must stop here: cast to std::size_t, SQL_NULL_DATA (-1) would become
        // a huge length and the whole buffer would be returned.
        if (indicator <= 0)
            return {};
        // The indicator can exceed the buffer when a value was truncated: 30 reported for a
        // 21-byte text buffer yields 20 bytes.
        const std::size_t room = buffer.size() - (isText ? 1 : 0);
        return QByteArray(buffer.data(), qsizetype(std::min(std::size_t(indicator), room)));
    }
    QString text() const { return QString::fromUtf8(bytes(true)); }

    std::vector<char> buffer;
    // Starts as null, so a column that was never fetched reads as empty.
    SQLLEN indicator = SQL_NULL_DATA;
};

// Insert and update share this list, so a column added here reaches both; an update also sets id,
// to the same value it selects the row by.
ParamBuilder recordParams(const UserRecord &record)
{
    ParamBuilder params;
    params.integer("id", record.id)
        .text("fname", record.fname)
        .text("lname", record.lname)
        .text("validtype", record.validtype)
        .text("seculevel", record.seculevel)
        .integer("g_id", record.g_id)
        .text("cardnum", record.cardnum)
        .bytes("fpdata", record.fpdata)
        .bytes("fpimage", record.fpimage)
        .bytes("fpname", record.fpname);
    return params;
}

} // namespace

std::optional<UserRecord> LoadUser(int id)
{
    SQLINTEGER rowId = 0;
    SQLINTEGER group = 0;
    Fetched fname(TextBufferSize(kUserNameLength));
    Fetched lname(TextBufferSize(kUserNameLength));
    Fetched validtype(TextBufferSize(1));
    Fetched seculevel(TextBufferSize(1));
    Fetched cardnum(TextBufferSize(kCardNumberLength));
    // Binary columns have no terminator, so these take their plain size and are read below with
    // bytes(false), which keeps the last byte.
    Fetched fpdata(kFingerprintDataBytes);
    Fetched fpimage(kFingerprintImageBytes);
    Fetched fpname(kFingerNameBytes);
    const ColumnDesc columns[] = {
        {"id", SQL_C_LONG, &rowId, sizeof rowId, nullptr},
        fname.column("fname", SQL_C_CHAR),
        lname.column("lname", SQL_C_CHAR),
        validtype.column("validtype", SQL_C_CHAR),
        seculevel.column("seculevel", SQL_C_CHAR),
        {"g_id", SQL_C_LONG, &group, sizeof group, nullptr},
        cardnum.column("cardnum", SQL_C_CHAR),
        fpdata.column("fpdata", SQL_C_BINARY),
        fpimage.column("fpimage", SQL_C_BINARY),
        fpname.column("fpname", SQL_C_BINARY),
    };
    if (SelectById(kTable, id, columns) != SelectResult::Row)
        return std::nullopt;
    UserRecord record;
    record.id = rowId;
    record.fname = fname.text();
    record.lname = lname.text();
    record.validtype = validtype.text();
    record.seculevel = seculevel.text();
    record.g_id = group;
    record.cardnum = cardnum.text();
    record.fpdata = fpdata.bytes(false);
    record.fpimage = fpimage.bytes(false);
    record.fpname = fpname.bytes(false);
    return record;
}

// The fetched value is discarded; the SelectResult itself is the answer, whereas LoadUser folds
// every result but Row into an empty optional.
SelectResult FindUser(int id)
{
    SQLINTEGER rowId = 0;
    const ColumnDesc columns[] = {{"id", SQL_C_LONG, &rowId, sizeof rowId, nullptr}};
    return SelectById(kTable, id, columns);
}

bool InsertUserRow(const UserRecord &record)
{
    ParamBuilder params = recordParams(record);
    return InsertRow(kTable, params.descriptors());
}

bool UpdateUserRow(const UserRecord &record)
{
    ParamBuilder params = recordParams(record);
    return UpdateById(kTable, record.id, params.descriptors());
}

std::optional<UserAccess> ReadUserAccess(int id)
{
    Fetched validtype(TextBufferSize(1));
    Fetched cardnum(TextBufferSize(kCardNumberLength));
    SQLINTEGER group = 0;
    const ColumnDesc columns[] = {validtype.column("validtype", SQL_C_CHAR),
                                  cardnum.column("cardnum", SQL_C_CHAR),
                                  {"g_id", SQL_C_LONG, &group, sizeof group, nullptr}};
    if (SelectById(kTable, id, columns) != SelectResult::Row)
        return std::nullopt;
    // Filled by position, so the order must follow the members of UserAccess; swapping the two
    // strings would still compile.
    return UserAccess{validtype.text(), cardnum.text(), group};
}

bool UpdateUserGroup(int id, int group)
{
    ParamBuilder params;
    params.integer("g_id", group);
    return UpdateById(kTable, id, params.descriptors());
}
