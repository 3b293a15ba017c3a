#pragma once

// The fixed texts and tables of fingerprint enrolment: skin item names,
// message line texts, the quality threshold of each registration level and
// the message and mark of each scanner status. Pure functions, any thread.

#include <QString>

inline constexpr int kFingerSlots = 10;

inline const QString kMessageItem = QStringLiteral("TEXT_MSG");
inline const QString kHeaderItem = QStringLiteral("TEXT_ID");
inline const QString kStartButton = QStringLiteral("BUTTON_START");
inline const QString kCancelButton = QStringLiteral("BUTTON_CANCEL");

// "BUTTON_F1" .. "BUTTON_F10" and "TEXT_F1" .. "TEXT_F10" for slots 0..9.
QString SlotButtonName(int slot);
QString SlotMarkName(int slot);
// The slot of a finger button's name, -1 for any other name.
int SlotOfButton(const QString &name);

inline const QString kSelectFingerText = QStringLiteral("Select the finger you want to enroll");
inline const QString kPlaceFingerText = QStringLiteral("Place your finger on the sensor");
inline const QString kPlaceFingerAgainText =
    QStringLiteral("Place your finger on the sensor again");
inline const QString kNoFingerprintText = QStringLiteral("no fingerprint");
inline const QString kNoSensorText = QStringLiteral("Could not initialize fingerprint sensor.");
inline const QString kFailedText = QStringLiteral("Fingerprint registration failed");
inline const QString kSucceededText = QStringLiteral("Fingerprint registration succeeded.");
inline const QString kRemoveQuestion =
    QStringLiteral("Are you sure you want to remove registered fingerprint?");
inline const QString kRemoveCaption = QStringLiteral("Gatehall");

// "Fingerprint for <id> (<enrolled>/<maximum>)".
QString HeaderText(const QString &userIdText, int enrolled, int maximum);
// "This Fingerprint has been registered. (ID : <owner>)".
QString RegisteredElsewhereText(int ownerId);
// "<quality>%".
QString QualityMarkText(int quality);

// The lowest accepted image quality, in percent, of a registration level
// (0..8; levels outside take the nearest end of the table).
int QualityThreshold(int registrationLevel);

enum class CapturePhase { First, Second };

struct StatusFeedback {
    QString message; // for TEXT_MSG, may be empty
    QString mark;    // a red mark on the current pane, empty for none
};

// What a scanner status (of a capture, an extraction or a register match)
// shows during a capture phase.
StatusFeedback FeedbackForStatus(int status, CapturePhase phase);
