/*
 * Carries out the commands that talk to a lock. A function checks its arguments, lets openLock
 * validate the lock number and bind the transport, and then makes its core calls. For the user
 * commands, CliLockRows stands in for the dialog's lists: it is filled from the database or by
 * survey(), rows are ticked, and the core sequence works on that list before report() prints the
 * statuses and derives the exit status. The order matters: a list must be filled before it is
 * ticked, and ticked before it is handed over.
 */
#include "tools/cli/LockCommands.h"

#include "core/app/Prompter.h"
#include "core/lock/FirmwareUpgrade.h"
#include "core/lock/LockBasicCommands.h"
#include "core/lock/LockChannel.h"
#include "core/lock/LockManagement.h"
#include "core/lock/LockSenders.h"
#include "core/lock/LockTimeText.h"
#include "tools/cli/CliArguments.h"
#include "tools/cli/CliLockRows.h"
#include "tools/cli/CliOutput.h"
#include "tools/cli/CliPrompter.h"

#include <QJsonObject>

#include <optional>

namespace
{

constexpr int kGgmGroup = 1;
const QString kChanged = QStringLiteral("changed");
const QString kSettingsOnly = QStringLiteral("settings-only");
const QString kAll = QStringLiteral("all");
const QString kSet = QStringLiteral("set");
const QString kSuccessStatus = QStringLiteral("SUCCESS");

// The lock number (first argument) checked and the transport bound.
std::optional<int> openLock(CliContext &context, qsizetype least, qsizetype most, CliExit &exit)
{
    // The status is set ahead of each stage, so an early return leaves the matching one in place:
    // Usage for a wrong argument count or lock number, LockFailed when the transport cannot be
    // bound, Done at the end. Callers return it unchanged when no lock number comes back.
    exit = CliExit::Usage;
    const QStringList arguments = context.arguments();
    if (!argumentCount(arguments, least, most))
        return std::nullopt;
    const std::optional<int> lock = registeredLock(arguments.first());
    if (!lock)
        return std::nullopt;
    exit = CliExit::LockFailed;
    if (!context.loadTransport())
        return std::nullopt;
    exit = CliExit::Done;
    return lock;
}

// Guards the commands that change a lock for good; callers return Usage on false. The text given
// is the start of a sentence, as in "Firmware is sent only with --yes."
bool needsYes(const CliContext &context, const QString &what)
{
    if (context.parser.isSet(QStringLiteral("yes")))
        return true;
    writeError(QStringLiteral("%1 only with --yes.").arg(what));
    return false;
}

// The user IDs after LOCK; none (told) when one is not a user ID.
std::optional<QList<int>> chosenUsers(const CliContext &context)
{
    return userIds(context.arguments().mid(1));
}

QStringList serverIds(const CliLockRows &server)
{
    QStringList ids;
    // The first column holds the user ID; value(0) gives an empty text rather than failing on a
    // row without columns.
    for (const CliLockRows::Row &row : server.rows())
        ids << row.texts.value(0);
    return ids;
}

// Ticks the rows of the users; false (told) when one is not listed.
bool tickUsers(CliLockRows &rows, const QList<int> &users, const QString &missingText)
{
    // Stops at the first user not listed. Rows ticked before that stay ticked, so a caller must
    // drop the list on false and not hand it to a core sequence.
    for (int user : users) {
        const int row = rows.find(user);
        if (row < 0) {
            // The text must hold one %1, filled with the ID padded to four digits: user 12 is told
            // as 0012.
            writeError(missingText.arg(user, 4, 10, QLatin1Char('0')));
            return false;
        }
        rows.tick(row, true);
    }
    return true;
}

// A master user's row stays ticked only when the GGM note is accepted.
void confirmGgmRows(CliLockRows &server)
{
    // The order of the conditions keeps the question to ticked rows of group 1; it is asked once
    // for each such row, so two master users mean two questions.
    for (int row = 0; row < server.itemCount(); ++row)
        if (server.rows()[std::size_t(row)].ticked && server.groupAt(row) == kGgmGroup &&
            !ConfirmGgmTick())
            server.tick(row, false);
}

void applyTicks(CliLockRows &rows, const std::vector<bool> &ticks)
{
    // Marks and rows are matched by position, so the list must still be in the order the marks
    // were made for. A false mark clears a tick. The shorter of the two ends the loop: 3 marks on
    // 5 rows leave the last 2 rows as they were.
    for (std::size_t row = 0; row < ticks.size() && row < rows.rows().size(); ++row)
        rows.tick(int(row), ticks[row]);
}

// The status lines and the exit status of a run; a ticked row whose status
// is not `done` failed.
CliExit report(const CliContext &context, const CliLockRows &rows, LockRunOutcome outcome,
               const QString &done = kSuccessStatus)
{
    // Printed before the outcome is judged, so a run that broke off still shows how far its rows
    // came; in JSON, "completed" tells the two apart.
    if (context.json())
        writeJson(QJsonObject{{QStringLiteral("users"), rows.statusJson()},
                              {QStringLiteral("completed"), outcome == LockRunOutcome::Done}});
    else
        for (const QString &line : rows.statusLines())
            writeOut(line);
    switch (outcome) {
    case LockRunOutcome::Done:
        // A finished run can still hold failed rows. The text that counts as success depends on
        // the command: deleteUsers passes kDeletedStatus, since the default would count its rows
        // as failed.
        return rows.anyFailed(done) ? CliExit::SomeUsersFailed : CliExit::Done;
    case LockRunOutcome::NoReply:
        return CliExit::LockFailed;
    case LockRunOutcome::Cancelled:
    case LockRunOutcome::Refused:
        break;
    }
    return CliExit::Usage;
}

// The lock's own list, as Get User fills it.
std::optional<LockUserSurvey> survey(const QStringList &serverIds, CliLockRows &lockRows)
{
    // The IDs go into lockRows only when the survey succeeded; on failure the list is left as it
    // was and the caller gives up with LockFailed.
    std::optional<LockUserSurvey> found = SurveyLockUsers(serverIds);
    if (found)
        lockRows.addLockIds(found->users.ids);
    return found;
}

CliExit listUsers(CliContext &context)
{
    CliExit exit = CliExit::Done;
    const std::optional<int> lock = openLock(context, 1, 1, exit);
    if (!lock)
        return exit;
    CliLockRows server;
    // The database list comes first, because the survey takes its IDs to work out which users
    // differ.
    if (!FillLockServerList(server, *lock))
        return CliExit::DatabaseUnusable;
    CliLockRows onLock;
    const std::optional<LockUserSurvey> found = survey(serverIds(server), onLock);
    if (!found)
        return CliExit::LockFailed;
    // The survey returns separate marks for the two lists; here a tick means "differs" and selects
    // nothing for a transfer.
    applyTicks(server, found->marks.serverTicked);
    applyTicks(onLock, found->marks.lockTicked);

    if (context.json()) {
        QJsonArray serverJson;
        // IDs and groups become JSON numbers, read as decimal: the text 0012 turns into 12.
        for (const CliLockRows::Row &row : server.rows())
            serverJson.append(QJsonObject{{QStringLiteral("id"), row.texts.value(0).toInt()},
                                          {QStringLiteral("name"), row.texts.value(1)},
                                          {QStringLiteral("group"), row.texts.value(2).toInt()},
                                          {QStringLiteral("differs"), row.ticked}});
        QJsonArray lockJson;
        for (const CliLockRows::Row &row : onLock.rows())
            lockJson.append(QJsonObject{{QStringLiteral("id"), row.texts.value(0).toInt()},
                                        {QStringLiteral("differs"), row.ticked}});
        // A lock time that could not be had is written as null, so the key stays. The count is the
        // one the lock stated, kept apart from the number of IDs listed.
        writeJson(QJsonObject{{QStringLiteral("lock"), *lock},
                              {QStringLiteral("lockTime"),
                               found->lockTime ? QJsonValue(*found->lockTime) : QJsonValue()},
                              {QStringLiteral("lockUserCount"), found->users.statedCount},
                              {QStringLiteral("server"), serverJson},
                              {QStringLiteral("lockUsers"), lockJson}});
        return CliExit::Done;
    }
    const auto mark = [](bool ticked) { return ticked ? QStringLiteral("*") : QString(); };
    writeOut(QStringLiteral("Lock Time: %1").arg(found->lockTime.value_or(QStringLiteral("-"))));
    writeOut(QStringLiteral("Server: ") + lockUserCountText(server.itemCount()).trimmed());
    std::vector<QStringList> serverTable;
    // Only the first three columns are taken, so that the mark lands in the fourth, under Differs,
    // even if a row holds further texts.
    for (const CliLockRows::Row &row : server.rows())
        serverTable.push_back(QStringList(row.texts.mid(0, 3)) << mark(row.ticked));
    writeTable({QStringLiteral("UserID"), QStringLiteral("Name"), QStringLiteral("Group"),
                QStringLiteral("Differs")},
               serverTable);
    writeOut(QStringLiteral("Lock: ") + lockUserCountText(found->users.statedCount).trimmed());
    std::vector<QStringList> lockTable;
    for (const CliLockRows::Row &row : onLock.rows())
        lockTable.push_back({row.texts.value(0), mark(row.ticked)});
    writeTable({QStringLiteral("UserID"), QStringLiteral("Differs")}, lockTable);
    return CliExit::Done;
}

CliExit uploadUsers(CliContext &context)
{
    const bool changed = context.parser.isSet(kChanged);
    const bool settingsOnly = context.parser.isSet(kSettingsOnly);
    const std::optional<QList<int>> chosen = chosenUsers(context);
    if (!chosen)
        return CliExit::Usage;
    // Counts the ways of choosing: --changed together with user 12 gives 1 + 0 + 1 = 2 and is
    // refused. A sum of 0 is allowed and means all users of the lock. This is settled before the
    // transport is bound.
    if (int(changed) + int(settingsOnly) + int(!chosen->isEmpty()) > 1) {
        writeError(QStringLiteral("Give users, --changed or --settings-only, not more than one."));
        return CliExit::Usage;
    }
    CliExit exit = CliExit::Done;
    // The upper limit follows from the users already parsed: for three of them, 1 to 4 arguments
    // are taken. The lower limit of 1 catches a missing lock number.
    const std::optional<int> lock = openLock(context, 1, 1 + chosen->size(), exit);
    if (!lock)
        return exit;
    CliLockRows server;
    if (!FillLockServerList(server, *lock))
        return CliExit::DatabaseUnusable;
    if (changed) {
        CliLockRows onLock;
        // The survey is needed just for its marks; onLock is filled on the way and then dropped.
        // The GGM question is not asked on this path.
        const std::optional<LockUserSurvey> found = survey(serverIds(server), onLock);
        if (!found)
            return CliExit::LockFailed;
        applyTicks(server, found->marks.serverTicked);
    } else if (settingsOnly) {
        // No row is ticked here. The option itself answers the settings-only question, which must
        // be accepted before UploadToLock runs, because the prompter would otherwise give the safe
        // answer unless --yes was set.
        context.prompter.accept(kSettingsOnlyText);
    } else if (!chosen->isEmpty()) {
        // The lock number is joined on, not filled in with arg(), so that %1 is left for tickUsers
        // to replace with the user.
        const QString missing = QStringLiteral("User %1 is not scheduled on lock ") +
                                QString::number(*lock) + QLatin1Char('.');
        if (!tickUsers(server, *chosen, missing))
            return CliExit::Usage;
        confirmGgmRows(server);
    } else {
        server.tickAll();
        // Runs after the ticking, as it looks at ticked rows; a declined master user is left out
        // and the others still go.
        confirmGgmRows(server);
    }
    const LockRunOutcome outcome = UploadToLock(*lock, server);
    return report(context, server, outcome);
}

CliExit downloadUsers(CliContext &context)
{
    const bool all = context.parser.isSet(kAll);
    const std::optional<QList<int>> chosen = chosenUsers(context);
    if (!chosen)
        return CliExit::Usage;
    // True when both or neither were given: --all with users compares true with true, no choice at
    // all compares false with false. Downloading everything thus has to be asked for by name.
    if (all == !chosen->isEmpty()) {
        writeError(QStringLiteral("Give the users or --all."));
        return CliExit::Usage;
    }
    CliExit exit = CliExit::Done;
    const std::optional<int> lock = openLock(context, 1, 1 + chosen->size(), exit);
    if (!lock)
        return exit;
    CliLockRows onLock;
    // No server IDs are passed, because the differences are of no use here; the call serves to
    // fill onLock with the IDs that can be ticked.
    if (!survey({}, onLock))
        return CliExit::LockFailed;
    if (all)
        onLock.tickAll();
    else if (!tickUsers(onLock, *chosen, QStringLiteral("User %1 is not on the lock.")))
        return CliExit::Usage;
    // The lock number is not passed on: openLock has checked it, and the sequence gets the ticked
    // rows alone.
    const LockRunOutcome outcome = DownloadFromLock(onLock);
    return report(context, onLock, outcome);
}

CliExit deleteUsers(CliContext &context)
{
    const std::optional<QList<int>> chosen = chosenUsers(context);
    if (!chosen)
        return CliExit::Usage;
    CliExit exit = CliExit::Done;
    // Unlike an upload, an empty choice does not mean all users, so a forgotten argument deletes
    // nothing.
    if (chosen->isEmpty()) {
        writeError(QStringLiteral("Give the users to delete."));
        return CliExit::Usage;
    }
    // Asked before openLock, so without --yes the transport is not even bound.
    if (!needsYes(context, QStringLiteral("Users are deleted from a lock")))
        return CliExit::Usage;
    const std::optional<int> lock = openLock(context, 2, 1 + chosen->size(), exit);
    if (!lock)
        return exit;
    CliLockRows onLock;
    if (!survey({}, onLock))
        return CliExit::LockFailed;
    // One ID that is not on the lock stops the command before DeleteFromLock, so the other users
    // given are not deleted either.
    if (!tickUsers(onLock, *chosen, QStringLiteral("User %1 is not on the lock.")))
        return CliExit::Usage;
    const LockRunOutcome outcome = DeleteFromLock(onLock);
    return report(context, onLock, outcome, kDeletedStatus);
}

CliExit lockClock(CliContext &context)
{
    CliExit exit = CliExit::Done;
    const std::optional<int> lock = openLock(context, 1, 1, exit);
    if (!lock)
        return exit;
    LockTime time;
    // With --set the clock is sent first and then read, so the time shown is the lock's own after
    // the change. A failed send skips the reading; a reading of 0 counts as no connection.
    if ((context.parser.isSet(kSet) && !SendLockClock()) || GetLockClock(time) == 0) {
        showMessage(kConnectLockText);
        return CliExit::LockFailed;
    }
    // A lock that answers with an invalid time is still a success: the text form says so, the JSON
    // form gives null, and the status is Done.
    const std::optional<QString> text = lockTimeText(time);
    if (context.json())
        writeJson(
            QJsonObject{{QStringLiteral("lockTime"), text ? QJsonValue(*text) : QJsonValue()}});
    else
        writeOut(text.value_or(QStringLiteral("The lock's clock holds no valid time.")));
    return CliExit::Done;
}

CliExit lockVersion(CliContext &context)
{
    CliExit exit = CliExit::Done;
    const std::optional<int> lock = openLock(context, 1, 1, exit);
    if (!lock)
        return exit;
    QString text;
    // A return of 0 means failure; the text is not printed then.
    if (GetLockFirmwareVersion(text) == 0)
        return CliExit::LockFailed;
    if (context.json())
        writeJson(QJsonObject{{QStringLiteral("version"), text}});
    else
        writeOut(text);
    return CliExit::Done;
}

CliExit sendFirmware(CliContext &context)
{
    // Both checks come before the transport is bound, so a missing file argument or --yes costs no
    // contact with the lock.
    if (!argumentCount(context.arguments(), 2, 2) ||
        !needsYes(context, QStringLiteral("Firmware is sent")))
        return CliExit::Usage;
    CliExit exit = CliExit::Done;
    if (!openLock(context, 2, 2, exit))
        return exit;
    // The callback redraws the progress line with the blocks sent so far. The line written after
    // the transfer ends it, so the result does not run into the bar.
    const FirmwareOutcome outcome =
        sendFirmwareFile(context.arguments().at(1), [](int sent, int total) {
            showProgress(QStringLiteral("Block %1 of %2").arg(sent).arg(total), sent, total);
        });
    switch (outcome) {
    // A transfer that the lock itself ended counts as success, just like a complete one.
    case FirmwareOutcome::Complete:
    case FirmwareOutcome::EndedByLock:
        writeOut(QStringLiteral("Firmware Download Success"));
        return CliExit::Done;
    case FirmwareOutcome::Incomplete:
    case FirmwareOutcome::NothingSent:
        writeError(QStringLiteral("Firmware Download Failed"));
        return CliExit::LockFailed;
    // A file that cannot be opened is a fault of the command line, hence Usage and not LockFailed.
    case FirmwareOutcome::OpenError:
        return CliExit::Usage;
    case FirmwareOutcome::NoReply:
        break;
    }
    return CliExit::LockFailed;
}

} // namespace

std::vector<CliCommand> lockCommands()
{
    const auto none = [](QCommandLineParser &) {};
    // The boolean is true for the commands whose function reads context.json(), in person or
    // through report(); sendFirmware does not. --yes is not declared in these entries, though
    // needsYes reads it, so the parser must already know it.
    return {
        {QStringLiteral("lock users"), QStringLiteral("LOCK"),
         QStringLiteral("Get User: the lock's user IDs, the server's users of the lock and "
                        "which of them differ, the lock's time."),
         true, none, listUsers},
        {QStringLiteral("lock upload"), QStringLiteral("LOCK [USER...]"),
         QStringLiteral("Upload the users (all of the lock's, or those given), then the "
                        "settings, clock, zone schedules, holidays and GGM schedule."),
         true,
         [](QCommandLineParser &parser) {
             parser.addOption({kChanged, QStringLiteral("Only the users that Get User marks.")});
             parser.addOption({kSettingsOnly, QStringLiteral("No users, only the settings.")});
         },
         uploadUsers},
        {QStringLiteral("lock download"), QStringLiteral("LOCK USER...|--all"),
         QStringLiteral("Download users from the lock into the database."), true,
         [](QCommandLineParser &parser) {
             parser.addOption({kAll, QStringLiteral("Every user the lock holds.")});
         },
         downloadUsers},
        {QStringLiteral("lock delete"), QStringLiteral("LOCK USER... --yes"),
         QStringLiteral("Delete users from the lock."), true, none, deleteUsers},
        {QStringLiteral("lock clock"), QStringLiteral("LOCK [--set]"),
         QStringLiteral("Show the lock's clock; --set sets it to this computer's time first."),
         true,
         [](QCommandLineParser &parser) {
             parser.addOption({kSet, QStringLiteral("Set the lock's clock to this computer's.")});
         },
         lockClock},
        {QStringLiteral("lock version"), QStringLiteral("LOCK"),
         QStringLiteral("Show the lock's firmware version."), true, none, lockVersion},
        {QStringLiteral("lock firmware"), QStringLiteral("LOCK FILE --yes"),
         QStringLiteral("Send a firmware file to the lock."), false, none, sendFirmware},
    };
}
