/*
 * Runs three database operations of the core and turns their results into output and an exit
 * status. Each function checks its argument count before it touches a file or the database, then
 * calls one core operation. Failures go to standard error; check and import write their results to
 * standard output as JSON or a table. databaseCommands() ties the functions to their names and
 * options, and shares kDryRun with import so that the option declared is the one read.
 */
#include "tools/cli/DatabaseCommands.h"

#include "core/db/DatabaseBackup.h"
#include "core/db/DatabaseCheck.h"
#include "core/records/UserImport.h"
#include "tools/cli/CliArguments.h"
#include "tools/cli/CliOutput.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>

namespace
{

const QString kDryRun = QStringLiteral("dry-run");
const QString kStandardInput = QStringLiteral("-");

CliExit backup(CliContext &context)
{
    if (!argumentCount(context.arguments(), 1, 1))
        return CliExit::Usage;
    const BackupResult result = BackupDatabase(context.arguments().first());
    switch (result.outcome) {
    case BackupOutcome::Copied:
        return CliExit::Done;
    case BackupOutcome::UsePgDump:
    case BackupOutcome::Failed:
        break;
    }
    // Reached for UsePgDump as well as Failed: in both cases the message goes to standard error
    // and the status is not Done, so a script cannot take either for a finished copy.
    writeError(result.message);
    return CliExit::Usage;
}

CliExit check(CliContext &context)
{
    if (!argumentCount(context.arguments(), 0, 0))
        return CliExit::Usage;
    const DatabaseCheckResult result = CheckDatabase();
    // A check that could not be read ends the command before any finding is shown, so a partial
    // list is not taken for the whole.
    if (!result.failed.isEmpty()) {
        writeError(QStringLiteral("The check \"%1\" could not be read.").arg(result.failed));
        return CliExit::DatabaseUnusable;
    }
    if (context.json()) {
        QJsonArray findings;
        for (const CheckFinding &finding : result.findings)
            findings.append(QJsonObject{{"what", finding.what},
                                        {"rows", QJsonArray::fromStringList(finding.keys)}});
        writeJson(findings);
    } else {
        std::vector<QStringList> rows;
        for (const CheckFinding &finding : result.findings)
            for (const QString &key : finding.keys)
                rows.push_back({finding.what, key});
        // Without findings the text form stays silent, while the JSON form prints an empty array.
        if (!rows.empty())
            writeTable({QStringLiteral("Finding"), QStringLiteral("Row")}, rows);
    }
    return result.findings.empty() ? CliExit::Done : CliExit::CheckFound;
}

std::optional<QString> readText(const QString &path)
{
    QFile file;
    // The comma operator sets the name first, then yields the result of open(). Opening from stdin
    // does not make the QFile its owner, so stdin stays open afterwards.
    const bool open = path == kStandardInput ? file.open(stdin, QIODevice::ReadOnly)
                                             : (file.setFileName(path),
                                                file.open(QIODevice::ReadOnly));
    if (!open) {
        writeError(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

QString outcomeText(const UserImportRow &row, ImportMode mode)
{
    if (!row.accepted)
        return QStringLiteral("refused: %1").arg(row.message);
    // Padded to four digits: ID 12 reads 0012, and an accepted row without an ID would read 0000.
    const QString id = QString::asprintf("%04d", row.id.value_or(0));
    return mode == ImportMode::DryRun ? QStringLiteral("%1 would be added").arg(id)
                                      : QStringLiteral("%1 added").arg(id);
}

CliExit import(CliContext &context)
{
    if (!argumentCount(context.arguments(), 1, 1))
        return CliExit::Usage;
    const std::optional<QString> text = readText(context.arguments().first());
    if (!text)
        return CliExit::Usage;
    const ImportMode mode = context.parser.isSet(kDryRun) ? ImportMode::DryRun : ImportMode::Store;
    const UserImportResult result = ImportUsers(*text, mode);
    // An error here, unlike a refused row, ends the command with its line number and no outcome
    // table.
    if (!result.error.isEmpty()) {
        writeError(QStringLiteral("line %1: %2").arg(result.errorLine).arg(result.error));
        return CliExit::Usage;
    }
    bool allAccepted = true;
    QJsonArray json;
    std::vector<QStringList> rows;
    for (const UserImportRow &row : result.rows) {
        // One refused row is enough: accepted, refused, accepted gives true, false, false, hence
        // SomeUsersFailed, in a dry run too.
        allAccepted = allAccepted && row.accepted;
        // A row without an ID gets a JSON null, so the key is present in each object.
        json.append(QJsonObject{{"line", row.line},
                                {"id", row.id ? QJsonValue(*row.id) : QJsonValue()},
                                {"accepted", row.accepted},
                                {"message", row.message}});
        rows.push_back({QString::number(row.line), outcomeText(row, mode)});
    }
    if (context.json())
        writeJson(json);
    else
        writeTable({QStringLiteral("Line"), QStringLiteral("Outcome")}, rows);
    return allAccepted ? CliExit::Done : CliExit::SomeUsersFailed;
}

} // namespace

std::vector<CliCommand> databaseCommands()
{
    // The boolean is true for the commands whose function reads context.json() and false for
    // backup, which does not.
    return {
        {QStringLiteral("db backup"), QStringLiteral("FILE"),
         QStringLiteral("Copy the SQLite database to FILE while the program may be running; "
                        "for PostgreSQL, tell the pg_dump line instead."),
         false, [](QCommandLineParser &) {}, backup},
        {QStringLiteral("db check"), QString(),
         QStringLiteral("List the rows that deletions should never leave behind: schedule rows "
                        "of missing users, locks or groups, users of missing groups."),
         true, [](QCommandLineParser &) {}, check},
        {QStringLiteral("users import"), QStringLiteral("FILE|- [--dry-run]"),
         QStringLiteral("Add users from a CSV in the user export's columns, each row checked "
                        "as the user dialog checks it; one outcome per row."),
         true,
         [](QCommandLineParser &parser) {
             parser.addOption(
                 {kDryRun, QStringLiteral("Check every row and store nothing.")});
         },
         import},
    };
}
