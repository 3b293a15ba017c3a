#include "core/lock/AuditTrail.h"

#include "core/app/Prompter.h"
#include "core/db/ListHelpers.h"
#include "core/lock/AuditTexts.h"
#include "core/lock/LockChannel.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace
{

constexpr int kAllRecords = 0xFF;

using UserNames = std::unordered_map<std::int32_t, QString>;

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

// A short numeric text, formatted without QString::asprintf's detour
// through UTF-8 (a full log formats 65534 of them).
template <typename... Values> QString formatted(const char *format, Values... values)
{
    char text[32];
    const int length = std::snprintf(text, sizeof text, format, values...);
    return QString::fromLatin1(text, std::clamp(length, 0, int(sizeof text) - 1));
}

} // namespace

bool auditRecordListed(const AuditRecord &record, const AuditDateFilter &filter)
{
    if (!filter.active)
        return true;
    const QDateTime moment(QDate(record.year, record.month, record.day),
                           QTime(record.hour, record.minute, 0));
    return moment.isValid() && moment >= filter.from && moment <= filter.to;
}

QStringList auditRowTexts(const AuditRecord &record, const QString &name)
{
    static const QString dash = QStringLiteral("-");
    const AuditEventTexts event = auditEventTexts(record.mode, record.type);
    const bool namesUser = auditResultNamesUser(record.result);
    return {formatted("%04d-%02d-%02d %02d:%02d:%02d", record.year, record.month, record.day,
                      record.hour, record.minute, record.second),
            namesUser && record.userId != 0 ? formatted("%04d", record.userId) : dash,
            namesUser ? name : dash,
            event.mode,
            event.type,
            auditResultText(record.result)};
}

AuditSearchResult SearchAuditTrail(const AuditDateFilter &filter, std::vector<QStringList> &rows)
{
    if (filter.from > filter.to) {
        showMessage(QCoreApplication::translate("AuditTrail", "Term addressing is not correct."));
        return AuditSearchResult::BadRange;
    }
    beginLockRequest(LockCommand::AuditTrail);
    std::fill_n(RequestArea().begin() + 1, 4, std::uint8_t(kAllRecords));
    const std::int32_t length = SendLockCommand();
    if (length == 0) {
        showDirectMessage(kConnectLockText);
        return AuditSearchResult::NoReply;
    }
    const std::vector<AuditRecord> records =
        decodeAuditReply(std::span<const std::uint8_t>(ReplyArea().data(), std::size_t(length)));
    UserNames names;
    bool namesRead = false;
    const QString noUser = QStringLiteral(" ");
    rows.reserve(records.size());
    for (const AuditRecord &record : records) {
        if (!auditRecordListed(record, filter))
            continue;
        QString name;
        if (auditResultNamesUser(record.result)) {
            if (!namesRead) {
                names = readUserNames();
                namesRead = true;
            }
            const auto found = names.find(record.userId);
            name = found == names.end() ? noUser : found->second;
        }
        rows.push_back(auditRowTexts(record, name));
    }
    return AuditSearchResult::Read;
}
