/*
 * Runs a fixed table of queries, each looking for rows that point at something no longer there,
 * and turns every row found into a text of labelled keys. CheckDatabase walks the table in order
 * through ReadRows, and a check without rows leaves no finding. The checks are independent, so one
 * schedule row can appear under several of them, for example when both its user and its lock are
 * gone.
 */
#include "core/db/DatabaseCheck.h"

#include "core/db/ListHelpers.h"

#include <string_view>

namespace
{

// A query selects the key columns of the rows it finds: an integer first,
// then up to three more read as text (a null one as empty).
struct Check {
    const char *what;
    std::string_view query;
    QStringList labels; // of the key columns, in order
};

QString keyOf(const RowRecord &row, const QStringList &labels)
{
    // labels may hold at most four entries, one for each value here. An empty text is shown as
    // null, for example "gid null".
    const QString values[] = {QString::number(row.column1), row.column2, row.column3, row.column4};
    QStringList parts;
    for (qsizetype i = 0; i < labels.size(); ++i)
        parts.append(labels[i] + QLatin1Char(' ') +
                     (values[i].isEmpty() ? QStringLiteral("null") : values[i]));
    return parts.join(QStringLiteral(", "));
}

// Must stand above kChecks, which copies it: both are built at run time, in the order of their
// definitions.
const QStringList kScheduleKey = {QStringLiteral("zid"), QStringLiteral("gid"),
                                  QStringLiteral("uid"), QStringLiteral("daycode")};

// The labels of a check must follow the order of its select list. The conditions on uid, gid, g_id
// and zid keep special ids out of the lookup: a schedule row with uid 0 is not reported for want
// of a user.
const Check kChecks[] = {
    {"Schedule rows of missing users",
     "select s.zid, s.gid, s.uid, s.daycode from tGroupSchedule s where s.uid > 0 and not "
     "exists (select 1 from tUser u where u.id = s.uid) order by s.zid, s.gid, s.uid, s.daycode",
     kScheduleKey},
    {"Schedule rows of missing locks",
     "select s.zid, s.gid, s.uid, s.daycode from tGroupSchedule s where not exists (select 1 "
     "from tLock l where l.id = s.zid) order by s.zid, s.gid, s.uid, s.daycode",
     kScheduleKey},
    {"Schedule rows of missing groups",
     "select s.zid, s.gid, s.uid, s.daycode from tGroupSchedule s where s.gid > 1 and not "
     "exists (select 1 from tGroup g where g.id = s.gid) order by s.zid, s.gid, s.uid, s.daycode",
     kScheduleKey},
    {"Users in missing groups",
     "select u.id, u.g_id from tUser u where u.g_id > 1 and not exists (select 1 from tGroup g "
     "where g.id = u.g_id) order by u.id",
     {QStringLiteral("id"), QStringLiteral("g_id")}},
    {"Locks under missing locks",
     "select l.id, l.zid from tLock l where l.zid <> 0 and not exists (select 1 from tLock p "
     "where p.id = l.zid) order by l.id",
     {QStringLiteral("id"), QStringLiteral("zid")}},
    {"Lock settings of missing locks",
     "select z.id from tZone z where not exists (select 1 from tLock l where l.id = z.id) order "
     "by z.id",
     {QStringLiteral("id")}},
};

} // namespace

DatabaseCheckResult CheckDatabase()
{
    DatabaseCheckResult result;
    for (const Check &check : kChecks) {
        std::vector<RowRecord> rows;
        if (!ReadRows(check.query, rows)) {
            // Findings of the checks already run stay in the result.
            result.failed = QLatin1String(check.what);
            break;
        }
        if (rows.empty())
            continue;
        CheckFinding finding{QLatin1String(check.what), {}};
        for (const RowRecord &row : rows)
            finding.keys.append(keyOf(row, check.labels));
        result.findings.push_back(std::move(finding));
    }
    return result;
}
