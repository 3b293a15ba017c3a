/*
 * Reads a lock's audit records or the database's users into PlainRows and writes them as a table,
 * JSON or CSV. The commands check their arguments, fill the rows, and then pass them to list() or
 * writeCsv(), so output starts only after the reading has succeeded. The title lists name the
 * columns by position and must keep the order in which the rows are filled.
 */
#include "tools/cli/ReportCommands.h"

#include "core/db/ListHelpers.h"
#include "core/lock/AuditTrail.h"
#include "core/records/UserLists.h"
#include "core/reports/CsvFile.h"
#include "tools/cli/CliArguments.h"
#include "tools/cli/CliOutput.h"
#include "tools/cli/PlainRows.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <optional>

namespace
{

const QString kFrom = QStringLiteral("from");
const QString kTo = QStringLiteral("to");
const QString kCsv = QStringLiteral("csv");
const QString kGroup = QStringLiteral("group");
const QString kStandardOutput = QStringLiteral("-");
// Case matters to Qt here: MM is the month, mm the minutes, and HH the hour from 00 to 23. Seconds
// are not accepted, so 08:30 stands for 08:30:00.
const QString kMomentFormat = QStringLiteral("yyyy-MM-dd HH:mm");
// The bounds an open end of the range stands for.
const QDateTime kEarliest(QDate(1, 1, 1), QTime(0, 0));
const QDateTime kLatest(QDate(9999, 12, 31), QTime(23, 59));

const QStringList kAuditTitles{QStringLiteral("Event Time"), QStringLiteral("UserID"),
                               QStringLiteral("Name"),       QStringLiteral("Mode"),
                               QStringLiteral("Type"),       QStringLiteral("Result")};
const QStringList kUserTitles{QStringLiteral("UserID"), QStringLiteral("Name"),
                              QStringLiteral("Group"),  QStringLiteral("Type"),
                              QStringLiteral("FP"),     QStringLiteral("Cardnumber")};
constexpr int kUserIdWidth = 4;

std::optional<QDateTime> moment(const QCommandLineParser &parser, const QString &name,
                                const QDateTime &open)
{
    // An option left out gives the open bound, so an empty result is left to mean a malformed
    // moment alone.
    if (!parser.isSet(name))
        return open;
    const QDateTime value = QDateTime::fromString(parser.value(name), kMomentFormat);
    if (!value.isValid()) {
        // Both texts go into one arg() call, so a percent sign in what the user typed is not taken
        // for a place marker.
        writeError(QStringLiteral("--%1 \"%2\" is not a moment of the form \"YYYY-MM-DD HH:MM\".")
                       .arg(name, parser.value(name)));
        return std::nullopt;
    }
    return value;
}

// The rows to FILE, or to standard output for "-".
CliExit writeCsv(const QString &target, CsvReport report, const PlainRows &rows)
{
    // The name "-" is taken for standard output; a file of that name can still be reached as ./-.
    if (target != kStandardOutput)
        return SaveCsvFile(target, report, rows) ? CliExit::Done : CliExit::Usage;
    QFile out;
    // The bytes bypass QFile's own buffer. The QFile does not own stdout, which stays open when it
    // is destroyed.
    const bool written = out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         WriteCsv(out, report, rows);
    return written ? CliExit::Done : CliExit::Usage;
}

QJsonArray jsonRows(const QStringList &titles, const PlainRows &rows)
{
    QJsonArray array;
    for (const QStringList &row : rows.rows()) {
        QJsonObject object;
        // Cells are matched to titles by position: a missing cell becomes an empty string, a
        // surplus one is dropped. Values stay texts, so 0012 keeps its zeros. QJsonObject sorts
        // its keys, so they do not appear in the order of the titles.
        for (qsizetype c = 0; c < titles.size(); ++c)
            object.insert(titles[c], row.value(c));
        array.append(object);
    }
    return array;
}

CliExit list(const CliContext &context, const QStringList &titles, const PlainRows &rows)
{
    if (context.json())
        writeJson(jsonRows(titles, rows));
    else
        writeTable(titles, rows.rows());
    return CliExit::Done;
}

CliExit audit(CliContext &context)
{
    const QCommandLineParser &parser = context.parser;
    if (!argumentCount(context.arguments(), 1, 1))
        return CliExit::Usage;
    // Both ends are parsed before either is tested, so two malformed moments are told in one run.
    // The lock number is checked only when both are good.
    const std::optional<QDateTime> from = moment(parser, kFrom, kEarliest);
    const std::optional<QDateTime> to = moment(parser, kTo, kLatest);
    if (!from || !to || !registeredLock(context.arguments().first()))
        return CliExit::Usage;
    if (!context.loadTransport())
        return CliExit::LockFailed;
    // The last value tells whether a range was asked for. With --from alone it is true and the
    // upper end is kLatest; with neither option it is false and both open bounds are passed.
    const AuditDateFilter filter{*from, *to, parser.isSet(kFrom) || parser.isSet(kTo)};
    std::vector<QStringList> found;
    switch (SearchAuditTrail(filter, found)) {
    case AuditSearchResult::BadRange:
        return CliExit::Usage;
    case AuditSearchResult::NoReply:
        return CliExit::LockFailed;
    case AuditSearchResult::Read:
        break;
    }
    const PlainRows rows(std::move(found));
    // --csv is tested first, so it takes precedence over JSON output.
    if (parser.isSet(kCsv))
        return writeCsv(parser.value(kCsv), CsvReport::AuditTrail, rows);
    return list(context, kAuditTitles, rows);
}

// The rows of the user list query.
CliExit userRows(const std::string &query, PlainRows &rows)
{
    return FillUserList(rows, query, kUserIdWidth) ? CliExit::Done : CliExit::DatabaseUnusable;
}

CliExit usersList(CliContext &context)
{
    if (!argumentCount(context.arguments(), 0, 0))
        return CliExit::Usage;
    std::string query = AllUserListQuery();
    if (context.parser.isSet(kGroup)) {
        bool number = false;
        // toInt gives 0 for a text that is no number or does not fit an int, so without the flag
        // "abc" would list group 0. Group 0 itself is let through.
        const int group = context.parser.value(kGroup).toInt(&number);
        if (!number || group < 0) {
            writeError(
                QStringLiteral("\"%1\" is not a group number.").arg(context.parser.value(kGroup)));
            return CliExit::Usage;
        }
        query = GroupUserListQuery(group);
    }
    PlainRows rows;
    const CliExit filled = userRows(query, rows);
    return filled == CliExit::Done ? list(context, kUserTitles, rows) : filled;
}

CliExit usersExport(CliContext &context)
{
    if (!argumentCount(context.arguments(), 1, 1))
        return CliExit::Usage;
    PlainRows rows;
    // The users are read before the target is opened, so a failed query leaves an existing file
    // untouched.
    const CliExit filled = userRows(AllUserListQuery(), rows);
    return filled == CliExit::Done
               ? writeCsv(context.arguments().first(), CsvReport::UserList, rows)
               : filled;
}

} // namespace

std::vector<CliCommand> reportCommands()
{
    // The boolean is true where the command can end in list(), which reads context.json(); the
    // export writes CSV alone.
    return {
        {QStringLiteral("audit"),
         QStringLiteral("LOCK [--from MOMENT] [--to MOMENT] [--csv FILE|-]"),
         QStringLiteral("Read the lock's audit log: the records within the range, as aligned "
                        "columns or as the audit export's CSV."),
         true,
         [](QCommandLineParser &parser) {
             // The third text, the value's name, is what makes an option take a value; without it
             // the parser would treat --from as a mere switch and moment() would find no text to
             // parse.
             parser.addOption({kFrom, QStringLiteral("Earliest record, \"YYYY-MM-DD HH:MM\"."),
                               QStringLiteral("MOMENT")});
             parser.addOption({kTo, QStringLiteral("Latest record, \"YYYY-MM-DD HH:MM\"."),
                               QStringLiteral("MOMENT")});
             parser.addOption({kCsv,
                               QStringLiteral("Write the CSV to FILE, or - for standard "
                                              "output."),
                               QStringLiteral("FILE")});
         },
         audit},
        {QStringLiteral("users list"), QStringLiteral("[--group N]"),
         QStringLiteral("List the users, all of them or one group's."), true,
         [](QCommandLineParser &parser) {
             parser.addOption(
                 {kGroup, QStringLiteral("Only the users of group N."), QStringLiteral("N")});
         },
         usersList},
        {QStringLiteral("users export"), QStringLiteral("FILE|-"),
         QStringLiteral("Write the user list's CSV to FILE, or - for standard output."), false,
         [](QCommandLineParser &) {}, usersExport},
    };
}
