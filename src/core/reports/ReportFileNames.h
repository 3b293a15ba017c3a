#pragma once

// The names the save dialog offers for the two reports: "<lock name>_
// yyyymmdd.csv" for a lock's audit trail and "yyyymmdd_User.csv" for the
// user list, dated with the given day. A lock name's slashes become
// underscores there, so the offered name stays a file of the chosen folder.

#include <QDate>
#include <QString>

QString AuditCsvFileName(const QString &lockName, QDate day);
QString UserCsvFileName(QDate day);
