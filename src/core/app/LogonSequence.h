#pragma once

// The first-run and logon sequence that runs while the main frame is being
// created: the logon when the facility record exists, the creation of the
// facility record when it does not, and the creation of a first master user
// (group 1, "GGM") when there is none. Every path that reaches the main
// window leaves the edit rights at EditRights::All. The dialogs belong to
// the window layer, which hands each step an opener; the steps set the
// dialog mode before they open one. User-interface thread.

#include <QString>

#include <functional>

// The dialog mode of the first-run sequence's dialogs (see core/tree/DialogMode.h).
inline constexpr int kFirstRunDialogMode = 4;

// Opens a modal dialog; true when it was closed with OK.
using DialogOpener = std::function<bool()>;

// Opens the logon dialog when the facility record exists; false when the
// person cancelled it (the program ends).
bool RunLogonStep(const DialogOpener &openLogonDialog);
// Opens the facility dialog in dialog mode 4 when the facility record does
// not exist; false when the person cancelled it (the program ends).
bool RunFacilityStep(const DialogOpener &openFacilityDialog);
// Opens the user dialog in dialog mode 4 (Add GGM) when no user of group 1
// exists; false when it was cancelled, or when no opener was given, and the
// program carries on without a master user.
bool RunMasterUserStep(const DialogOpener &openUserDialog);

enum class LogonOutcome {
    LoggedOn,   // logged on, all edit rights
    Failure,    // wrong password
    Unreadable, // no facility row, or the statement failed
};

// The logon dialog's OK. A password stored as typed (a database from before
// hashing) is replaced by its hash once it has matched, where the column can
// hold the hash; a failure of that write never ends the session.
LogonOutcome CheckLogonPassword(const QString &typed);
