/*
 * Keeps a list's rows in memory in place of a window's list. Rows arrive through insertRow() or
 * addLockIds(), ticks choose the ones to work on, and the statuses set on them are read back as
 * lines, JSON or a single failed-or-not answer. Methods that take a row index do not check it, so
 * it must come from find(), nextTicked() or a loop below itemCount().
 */
#include "tools/cli/CliLockRows.h"

#include "core/lock/LockManagement.h"
#include "tools/cli/CliOutput.h"

#include <QJsonObject>

#include <algorithm>

namespace
{

constexpr qsizetype kGroupCell = 2;

} // namespace

void CliLockRows::addLockIds(const QStringList &ids)
{
    for (const QString &id : ids)
        m_rows.push_back({{id}, false, QString()});
}

int CliLockRows::find(int userId) const
{
    for (int row = 0; row < itemCount(); ++row)
        if (userIdAt(row) == userId)
            return row;
    return -1;
}

void CliLockRows::tickAll()
{
    for (Row &row : m_rows)
        row.ticked = true;
}

QStringList CliLockRows::statusLines() const
{
    QStringList lines;
    // Ticked rows without a status are left out here, while statusJson() lists them with an empty
    // one.
    for (const Row &row : m_rows)
        if (row.ticked && !row.status.isEmpty())
            lines << QStringLiteral("%1 %2").arg(row.texts.value(0), row.status);
    return lines;
}

QJsonArray CliLockRows::statusJson() const
{
    QJsonArray statuses;
    for (const Row &row : m_rows)
        if (row.ticked)
            statuses.append(QJsonObject{{QStringLiteral("id"), row.texts.value(0).toInt()},
                                        {QStringLiteral("status"), row.status}});
    return statuses;
}

bool CliLockRows::anyFailed(const QString &done) const
{
    // With no row ticked the answer is false.
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [&done](const Row &row) { return row.ticked && row.status != done; });
}

void CliLockRows::insertRow(int index, const QStringList &texts)
{
    // An index equal to the row count appends; anything beyond that is out of range. New rows
    // start unticked.
    m_rows.insert(m_rows.begin() + index, Row{texts, false, QString()});
}

int CliLockRows::tickedCount() const
{
    return int(
        std::count_if(m_rows.begin(), m_rows.end(), [](const Row &row) { return row.ticked; }));
}

int CliLockRows::nextTicked(int start)
{
    // The start row itself counts, so a caller moving on passes the last result plus 1. A negative
    // start means the first row.
    for (int row = std::max(start, 0); row < itemCount(); ++row)
        if (m_rows[std::size_t(row)].ticked)
            return row;
    return -1;
}

int CliLockRows::userIdAt(int row) const
{
    return m_rows[std::size_t(row)].texts.value(0).toInt();
}

int CliLockRows::groupAt(int row) const
{
    // Rows made by addLockIds() have no group cell; value() then gives an empty text and the group
    // reads as 0.
    return m_rows[std::size_t(row)].texts.value(kGroupCell).toInt();
}

void CliLockRows::setStatus(int row, const QString &status)
{
    m_rows[std::size_t(row)].status = status;
}

void CliLockRows::clearStatuses()
{
    // Ticks stay, so the same selection can be run again.
    for (Row &row : m_rows)
        row.status.clear();
}

void CliLockRows::rowDone(int done, int total)
{
    showProgress(lockRowProgressText(done, total), done, total);
}

void CliLockRows::settingsStepDone(int step, int steps)
{
    showProgress(lockSettingsProgressText(step, steps), step, steps);
}
