/*
 * Fetches the lock's audit log and turns it into table rows. A search checks the date range, sends
 * the request, decodes the reply, filters the records and appends one row of six texts for each
 * that passes. User names come from the database, but are read only if a listed record needs one,
 * and each user's texts are shared among that user's rows. The number formatting is done by hand
 * to keep a large log cheap.
 */
#include "core/lock/AuditTrail.h"

#include "core/app/Prompter.h"
#include "core/db/ListHelpers.h"
#include "core/lock/AuditTexts.h"
#include "core/lock/LockChannel.h"

#include <QCoreApplication>

#include <algorithm>
#include <unordered_map>

namespace
{

constexpr int kAllRecords = 0xFF;

using UserNames = std::unordered_map<std::int32_t, QString>;

// One query loads all the names, so that rows do not each cause a database access. If an ID occurs
// twice, emplace keeps the first.
UserNames readUserNames()
{
    std::vector<RowRecord> users;
    ReadRows("select id, fname, lname from tUser", users);
    UserNames names;
    names.reserve(users.size());
    for (const RowRecord &user : users)
        names.emplace(user.column1, user.column2 + QLatin1Char(' ') + user.column3);
    return names;
}

// Writes value as "%0*d" prints it with that width; out has room for it.
char16_t *putNumber(char16_t *out, int value, int width)
{
    // Negating in unsigned arithmetic also works for the smallest int, whose positive value does
    // not fit in an int.
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    if (value < 0) {
        *out++ = u'-';
        // The sign takes one place of the width: -7 with width 4 becomes "-007".
        --width;
    }
    // Ten digits hold any 32-bit magnitude. They are produced lowest first and copied out in
    // reverse.
    char16_t digits[10];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    for (; width > count; --width)
        *out++ = u'0';
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

// "%04d-%02d-%02d %02d:%02d:%02d", written straight into the text (a full
// log formats 32767 of them).
QString eventTimeText(const AuditRecord &record)
{
    // Six numbers of at most 11 characters and five separators need 71 places, so even
    // out-of-range fields fit.
    char16_t text[80];
    char16_t *out = putNumber(text, record.year, 4);
    const struct {
        char16_t separator;
        int value;
    } fields[] = {{u'-', record.month},
                  {u'-', record.day},
                  {u' ', record.hour},
                  {u':', record.minute},
                  {u':', record.second}};
    for (const auto &field : fields) {
        *out++ = field.separator;
        out = putNumber(out, field.value, 2);
    }
    return QString(reinterpret_cast<const QChar *>(text), out - text);
}

QString userIdText(std::uint16_t userId)
{
    // The largest ID, 65535, takes five places; the width of 4 only pads shorter ones, so 7
    // becomes "0007".
    char16_t text[8];
    const char16_t *end = putNumber(text, userId, 4);
    return QString(reinterpret_cast<const QChar *>(text), end - text);
}

// The row of a record whose user's ID and name texts are made already; they
// are shown only for results that name a user.
QStringList rowTexts(const AuditRecord &record, const QString &userId, const QString &name)
{
    static const QString dash = QStringLiteral("-");
    const AuditEventTexts event = auditEventTexts(record.mode, record.type);
    const bool namesUser = auditResultNamesUser(record.result);
    // User ID 0 is shown as a dash even when the result names a user, while the name column still
    // shows the name passed in.
    return {eventTimeText(record),
            namesUser && record.userId != 0 ? userId : dash,
            namesUser ? name : dash,
            event.mode,
            event.type,
            auditResultText(record.result)};
}

// The ID and name texts of one user, made once per search so that the
// user's rows share them.
struct ListedUser {
    QString userId;
    QString name;
};

} // namespace

bool auditRecordListed(const AuditRecord &record, const AuditDateFilter &filter)
{
    if (!filter.active)
        return true;
    const QDateTime moment(QDate(record.year, record.month, record.day),
                           QTime(record.hour, record.minute, 0));
    // Seconds are dropped from the comparison, so a record at 10:15:42 still falls within a range
    // ending at 10:15:00. A record with an impossible date or time is left out while the filter is
    // active, but listed without it.
    return moment.isValid() && moment >= filter.from && moment <= filter.to;
}

QStringList auditRowTexts(const AuditRecord &record, const QString &name)
{
    return rowTexts(record, userIdText(record.userId), name);
}

AuditSearchResult SearchAuditTrail(const AuditDateFilter &filter, std::vector<QStringList> &rows)
{
    // Checked before anything is sent, so a wrong range costs no exchange with the lock.
    if (filter.from > filter.to) {
        showMessage(QCoreApplication::translate("AuditTrail", "Term addressing is not correct."));
        return AuditSearchResult::BadRange;
    }
    beginLockRequest(LockCommand::AuditTrail);
    std::fill_n(RequestArea().begin() + 1, 4, std::uint8_t(kAllRecords));
    const std::int32_t length = SendLockCommand();
    if (length == 0) {
        showMessage(kConnectLockText);
        return AuditSearchResult::NoReply;
    }
    const std::vector<AuditRecord> records =
        decodeAuditReply(std::span<const std::uint8_t>(ReplyArea().data(), std::size_t(length)));
    UserNames names;
    bool namesRead = false;
    std::unordered_map<std::uint16_t, ListedUser> users;
    const QString noUser = QStringLiteral(" ");
    // The rows are appended, and whatever the caller's list already holds stays in it.
    rows.reserve(records.size());
    for (const AuditRecord &record : records) {
        if (!auditRecordListed(record, filter))
            continue;
        // Such a row shows dashes for ID and name, so no name lookup is made.
        if (!auditResultNamesUser(record.result)) {
            rows.push_back(rowTexts(record, QString(), QString()));
            continue;
        }
        // Inserts an empty entry or finds the existing one in a single lookup; only a new entry
        // has its texts made.
        const auto [user, isNew] = users.try_emplace(record.userId);
        if (isNew) {
            if (!namesRead) {
                names = readUserNames();
                namesRead = true;
            }
            const auto found = names.find(record.userId);
            // A user missing from the database gets a single space as the name, which keeps the
            // row distinct from the dash of a result that names no user.
            user->second = {userIdText(record.userId),
                            found == names.end() ? noUser : found->second};
        }
        rows.push_back(rowTexts(record, user->second.userId, user->second.name));
    }
    return AuditSearchResult::Read;
}
