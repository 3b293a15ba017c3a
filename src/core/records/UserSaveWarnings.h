#pragma once

// The warnings a user's save gives before it writes, each a Yes/No question
// that the administrator may pass: a card number that another user holds
// already (named by ID and name), and a fingerprint user without an
// enrolled finger. Through the prompter; User-interface thread.

#include "core/records/UserRecord.h"

#include <optional>

struct CardHolder {
    int id = 0;
    QString name; // "first last"
};

// Another user than the given IDs whose card number is the record's; none
// for an empty card number.
std::optional<CardHolder> OtherCardHolder(const UserRecord &record, int alsoSelf);

// "Card number N is already held by user 1112 (Ann Lee).\nSave anyway?"
QString CardHeldText(const QString &cardNumber, const CardHolder &holder);
// "User 1113 has no enrolled fingerprint.\nSave anyway?"
QString NoFingerprintText(int id);

// Asks each warning that applies; true when none applies or each was
// answered Yes. alsoSelf: a former ID of the same person (a GGM's new ID),
// whose card counts as its own. askEnrolment: whether a fingerprint user
// without an enrolled finger is asked about.
bool PassUserSaveWarnings(const UserRecord &record, int alsoSelf, bool askEnrolment);
