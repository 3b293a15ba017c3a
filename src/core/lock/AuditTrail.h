#pragma once

// Reading and listing a lock's audit log: the date filter of the audit
// trail view and the search that reads the whole log in one exchange over
// the lock channel, turns each listed record into the six texts of a list
// row and puts the users' names beside their IDs (one query of all users
// per search). Reaches the user only through the Prompter. User-interface
// thread only, like the channel.

#include "core/lock/AuditRecord.h"

#include <QDateTime>
#include <QStringList>

#include <vector>

struct AuditDateFilter {
    QDateTime from;
    QDateTime to;
    // False when both pickers show no date: every record is listed.
    bool active = false;
};

// Whether the record's moment (seconds taken as 0) lies within both bounds.
// A record whose date fields form no valid moment lies in no range.
bool auditRecordListed(const AuditRecord &record, const AuditDateFilter &filter);

// "Event Time", "UserID", "Name", "Mode", "Type", "Result"; name is the
// "first last" text for results that name a user.
QStringList auditRowTexts(const AuditRecord &record, const QString &name);

enum class AuditSearchResult {
    BadRange, // from later than to: told, nothing read
    NoReply,  // the lock did not answer: told, no rows
    Read,     // rows hold the listed records (maybe none)
};

// Checks the range, reads the log from the lock and fills rows in reply order.
AuditSearchResult SearchAuditTrail(const AuditDateFilter &filter, std::vector<QStringList> &rows);
