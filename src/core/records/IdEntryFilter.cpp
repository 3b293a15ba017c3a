/*
 * Filters an ID text character by character, keeping the order: "1062" becomes "12".
 */
#include "core/records/IdEntryFilter.h"

QString FilterIdEntry(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('5'))
            kept.append(c);
    return kept;
}
