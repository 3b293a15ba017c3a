#pragma once

// The lock management's operations, one per action of its dialog: the
// server list of a zone, Get User (the lock's user list, the differences
// ticked, the lock's clock), the GGM note, and the upload, download and
// delete sequences over the ticked rows of a list (LockRows.h). Exchanges go
// through the lock channel one at a time and messages through the Prompter
// (caption "Vigilo"); a failed exchange shows "Please connect the USB cable
// with the lock!" and ends the action, rows done so far keeping their
// status. User-interface thread only; each exchange blocks it, and the rows
// hear after each one so that the dialog can repaint.

#include "core/lock/LockUserList.h"
#include "core/lock/UserDifferences.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

class LockRows;
class ReportSink;

inline const QString kGgmNoteText = QStringLiteral(
    "Case 1 : Software GGM's ID same as Reader GGM's ID\n- Software GGM Overwrites Reader "
    "GGM\n\nCase 2 : Software GGM' ID different from Reader GGM's ID\n- Software GGM uploaded "
    "and co-exists with Reader GGM.\n");
inline const QString kSettingsOnlyText =
    QStringLiteral("No User Selected!\nOnly lock settings will be uploaded.");
inline const QString kSelectGetUserText = QStringLiteral("Select 'Get User' Button");
inline const QString kNoUserSelectedText = QStringLiteral("No user selected.");
inline const QString kDeletedStatus = QStringLiteral("DELETE");
inline const QString kInitialLockTimeText = QStringLiteral(" Lock Time");
// The settings steps of an upload: settings, clock, zone schedules,
// holidays, GGM schedule.
inline constexpr int kUploadSettingsSteps = 5;

// "number of users : %d " of both count texts.
QString lockUserCountText(int count);
// Where a run stands: "User %d of %d", "Lock settings %d of %d".
QString lockRowProgressText(int done, int total);
QString lockSettingsProgressText(int step, int steps);

// The users scheduled in the zone (any group above 0), each once, by ID.
std::string LockServerUsersQuery(int zone);
// UserID "%04d", Name "first last", Group "%02d"; true when the query ran.
bool FillLockServerList(ReportSink &sink, int zone);

struct LockUserSurvey {
    LockUserList users;
    // The database's "first last" name of each of users.ids, empty for an ID
    // that it does not know.
    QStringList names;
    UserDifferences marks;
    // The lock's clock when it read as a moment; none keeps the old text.
    std::optional<QString> lockTime;
};

// Get User against the IDs of the server rows. No value when the list
// request brought no reply (the cable message is shown); a failed clock
// read shows nothing.
std::optional<LockUserSurvey> SurveyLockUsers(const QStringList &serverIds);

// Asks the GGM note with OK and Cancel; true when the row may stay ticked.
bool ConfirmGgmTick();

enum class LockRunOutcome {
    Done,
    Cancelled, // the person answered Cancel
    Refused,   // a check stopped it before the first exchange of a row
    NoReply,   // an exchange failed; the cable message was shown
};

// Upload: each ticked server row's user (SUCCESS or FAIL in its status),
// then the settings steps. Nothing ticked asks first whether to send only
// the settings. Any exchange without reply ends it with the cable message:
// after a user's, no settings follow; after a settings step's, no later step.
LockRunOutcome UploadToLock(int zone, LockRows &serverRows);
// Download: checks the cable, the list ("Select 'Get User' Button") and the
// ticks ("No user selected."), then reads each ticked user's record and
// stores it; the status is the store's text, empty for a short record.
LockRunOutcome DownloadFromLock(LockRows &lockRows);
// Delete: once the question naming the ticked users is answered Yes,
// DeleteUser for each ticked lock row, marked "DELETE"; nothing ticked, or
// No, does nothing (Cancelled for No).
LockRunOutcome DeleteFromLock(LockRows &lockRows);
