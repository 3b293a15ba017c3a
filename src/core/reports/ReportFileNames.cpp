/*
 * Builds the proposed CSV file names from a day and, for the audit trail, a lock name.
 */
#include "core/reports/ReportFileNames.h"

namespace
{

QString dayText(QDate day)
{
    return QString::asprintf("%04d%02d%02d", day.year(), day.month(), day.day());
}

} // namespace

QString AuditCsvFileName(const QString &lockName, QDate day)
{
    QString name = lockName;
    // Lock "A/B" on 5 March 2024 gives "A_B_20240305.csv".
    name.replace(u'/', u'_');
    return name + u'_' + dayText(day) + QStringLiteral(".csv");
}

QString UserCsvFileName(QDate day)
{
    return dayText(day) + QStringLiteral("_User.csv");
}
