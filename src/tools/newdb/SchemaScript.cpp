/*
 * Gathers trimmed lines in current until one ends with a semicolon, which closes the statement.
 */
#include "tools/newdb/SchemaScript.h"

QStringList SchemaStatements(const QString &script)
{
    QStringList statements;
    QString current;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        if (!current.isEmpty())
            current += QLatin1Char('\n');
        current += line;
        if (line.endsWith(QLatin1Char(';'))) {
            // The semicolon is not stored: "a;" becomes "a". One in the middle of a line splits
            // nothing.
            current.chop(1);
            statements.append(current);
            current.clear();
        }
    }
    // A last statement without a semicolon is kept.
    if (!current.trimmed().isEmpty())
        statements.append(current);
    return statements;
}
