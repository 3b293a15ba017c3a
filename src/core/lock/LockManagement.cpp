/*
 * Drives each dialog action as a chain of blocking lock exchanges. Upload, download and delete
 * hand forEachTicked a function that fills the shared request area, sends it and sets the row's
 * status; false from it becomes the cable message and NoReply. The request and reply areas serve
 * one exchange at a time, so a request is begun, filled and sent in one go, and its reply is used
 * before the next begins.
 */
#include "core/lock/LockManagement.h"

#include "core/app/Confirmation.h"
#include "core/app/Prompter.h"
#include "core/db/ListHelpers.h"
#include "core/lock/DownloadedUser.h"
#include "core/lock/LockBasicCommands.h"
#include "core/lock/LockBytes.h"
#include "core/lock/LockChannel.h"
#include "core/lock/LockRows.h"
#include "core/lock/LockSenders.h"
#include "core/lock/LockTimeText.h"
#include "core/lock/LockUserNames.h"
#include "core/records/UserIds.h"

#include <array>
#include <cstdio>
#include <functional>

namespace
{

constexpr int kUserIdWidth = 4;

LockRunOutcome noReply()
{
    showMessage(kConnectLockText);
    return LockRunOutcome::NoReply;
}

// Runs `exchange` on each ticked row, top to bottom; false from it ends the
// run with the cable message.
LockRunOutcome forEachTicked(LockRows &rows, int total,
                             const std::function<bool(int row, int k)> &exchange)
{
    // Starting at -1 makes the first search begin at row 0. With rows 2 and 5 ticked, the calls
    // are nextTicked(0), which gives 2, and nextTicked(3), which gives 5.
    int row = -1;
    // The loop ends at total or when no tick is left, whichever comes first, so k never exceeds
    // the total shown as progress.
    for (int k = 1; k <= total; ++k) {
        row = rows.nextTicked(row + 1);
        if (row < 0)
            break;
        // The failing row gets no rowDone call, so progress stays at the last row that was
        // answered.
        if (!exchange(row, k))
            return noReply();
        rows.rowDone(k, total);
    }
    return LockRunOutcome::Done;
}

} // namespace

QString lockUserCountText(int count)
{
    return QStringLiteral("number of users : %1 ").arg(count);
}

QString lockRowProgressText(int done, int total)
{
    return QStringLiteral("User %1 of %2").arg(done).arg(total);
}

QString lockSettingsProgressText(int step, int steps)
{
    return QStringLiteral("Lock settings %1 of %2").arg(step).arg(steps);
}

std::string LockServerUsersQuery(int zone)
{
    char text[256];
    // The columns are in the same order as in the query of KnownUserNames, because FillPersonList
    // reads both.
    std::snprintf(text, sizeof text,
                  "select distinct a.uid, b.fname, b.lname, b.g_id from tGroupSchedule a, tUser b "
                  "\t\twhere a.zid = %d and a.uid = b.id and a.gid >= 1 order by a.uid",
                  zone);
    return text;
}

bool FillLockServerList(ReportSink &sink, int zone)
{
    return FillPersonList(sink, LockServerUsersQuery(zone), kUserIdWidth);
}

std::optional<LockUserSurvey> SurveyLockUsers(const QStringList &serverIds)
{
    beginLockRequest(LockCommand::GetUser); // the list form: bytes 1-8 zero
    const std::int32_t length = SendLockCommand();
    if (length == 0) {
        showMessage(kConnectLockText);
        return std::nullopt;
    }
    LockUserSurvey survey;
    // The view is cut to the received length so that bytes beyond this reply are not read as user
    // IDs. Parsing copies the IDs into strings before GetLockClock starts another exchange.
    survey.users = parseLockUserList(
        std::span<const std::uint8_t>(ReplyArea()).first(static_cast<std::size_t>(length)));
    survey.names = KnownUserNames(survey.users.ids);
    survey.marks = markUserDifferences(serverIds, survey.users.ids, firstGgmUserId());
    LockTime time;
    // lockTime stays empty both when the clock does not answer and when lockTimeText rejects the
    // value, such as month 0.
    if (GetLockClock(time) != 0)
        survey.lockTime = lockTimeText(time);
    return survey;
}

bool ConfirmGgmTick()
{
    return showMessage(kGgmNoteText, PromptIcon::Warning, PromptButtons::OkCancel) ==
           PromptAnswer::Ok;
}

LockRunOutcome UploadToLock(int zone, LockRows &serverRows)
{
    // Cleared before the question, so a Cancel below also leaves the status cells empty.
    serverRows.clearStatuses();
    const int total = serverRows.tickedCount();
    // The question comes only with no tick. After OK, forEachTicked runs zero times and returns
    // Done, and the settings steps follow.
    if (total == 0 && showMessage(kSettingsOnlyText, PromptIcon::Warning,
                                  PromptButtons::OkCancel) != PromptAnswer::Ok)
        return LockRunOutcome::Cancelled;

    const LockRunOutcome users = forEachTicked(serverRows, total, [&](int row, int) {
        const std::optional<QString> outcome =
            SendUser(zone, serverRows.groupAt(row), serverRows.userIdAt(row));
        if (outcome)
            serverRows.setStatus(row, *outcome);
        // A FAIL is still an answer, so the run goes on to the next user; only an exchange without
        // reply stops it.
        return outcome.has_value();
    });
    // The cable message has already been shown by forEachTicked.
    if (users != LockRunOutcome::Done)
        return users;

    // The array must hold exactly kUploadSettingsSteps functions. One too many does not compile;
    // one too few leaves an empty function that throws when called.
    const std::array<std::function<bool()>, kUploadSettingsSteps> steps{
        [zone] { return SendLockSettings(zone); }, [] { return SendLockClock(); },
        [zone] { return SendZoneSchedules(zone); }, [] { return SendHolidays(); },
        [zone] { return SendGgmSchedule(zone); }};
    for (int step = 0; step < kUploadSettingsSteps; ++step) {
        // Steps already sent are not taken back when a later one fails.
        if (!steps[static_cast<std::size_t>(step)]())
            return noReply();
        serverRows.settingsStepDone(step + 1, kUploadSettingsSteps);
    }
    return LockRunOutcome::Done;
}

LockRunOutcome DownloadFromLock(LockRows &lockRows)
{
    lockRows.clearStatuses();
    const int total = lockRows.tickedCount();
    LockTime unused;
    // The clock is read only to see whether the lock answers; its value is not used.
    if (GetLockClock(unused) == 0)
        return noReply();
    // Tested before the tick count, since an empty list has no ticks either and would otherwise
    // get the wrong message.
    if (lockRows.rowCount() == 0) {
        showMessage(kSelectGetUserText);
        return LockRunOutcome::Refused;
    }
    if (total == 0) {
        showMessage(kNoUserSelectedText);
        return LockRunOutcome::Refused;
    }
    return forEachTicked(lockRows, total, [&](int row, int k) {
        const int userId = lockRows.userIdAt(row);
        beginLockRequest(LockCommand::GetUser); // the record form
        // Bytes 1-4 carry the running number from 1 and bytes 5-8 the user ID. The third ticked
        // user with ID 25 gives 3 0 0 0 25 0 0 0, whereas the list form leaves all eight at zero.
        lockbytes::putLe32(RequestArea().data() + 1, static_cast<std::uint32_t>(k));
        lockbytes::putLe32(RequestArea().data() + 5, static_cast<std::uint32_t>(userId));
        if (SendLockCommand() == 0)
            return false;
        // Without a status text the cell stays empty as cleared above, and the run continues.
        if (const std::optional<QString> status = StoreDownloadedUser(userId))
            lockRows.setStatus(row, *status);
        return true;
    });
}

LockRunOutcome DeleteFromLock(LockRows &lockRows)
{
    const int total = lockRows.tickedCount();
    if (total == 0)
        return LockRunOutcome::Refused;
    QStringList ids;
    // Collects all ticked IDs first, so that the question names every user before anything is
    // sent.
    for (int row = lockRows.nextTicked(0); row >= 0; row = lockRows.nextTicked(row + 1))
        ids.append(UserIdText(lockRows.userIdAt(row)));
    if (!Confirm(DeletionQuestion(QStringLiteral("user"), QStringLiteral("users"), ids,
                                  QStringLiteral(" from the lock"))))
        return LockRunOutcome::Cancelled;
    return forEachTicked(lockRows, total, [&](int row, int) {
        beginLockRequest(LockCommand::DeleteUser);
        lockbytes::putLe32(RequestArea().data() + 1,
                           static_cast<std::uint32_t>(lockRows.userIdAt(row)));
        if (SendLockCommand() == 0)
            return false;
        lockRows.setStatus(row, kDeletedStatus);
        return true;
    });
}
