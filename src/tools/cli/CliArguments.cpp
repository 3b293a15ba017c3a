/*
 * Turns argument texts into checked values for the commands. Each function writes its own message
 * on failure, so a caller only has to stop and need not report again.
 */
#include "tools/cli/CliArguments.h"

#include "core/records/LockRecords.h"
#include "core/records/UserIds.h"
#include "tools/cli/CliOutput.h"

#include <QRegularExpression>

std::optional<int> registeredLock(const QString &text)
{
    // toInt() also gives 0 for a text that is no number, so the flag tells that apart; zero and
    // negative numbers are refused with the same message, before any lookup.
    bool number = false;
    const int id = text.toInt(&number);
    if (!number || id <= 0) {
        writeError(QStringLiteral("\"%1\" is not a lock number.").arg(text));
        return std::nullopt;
    }
    if (!LoadLock(id)) {
        writeError(QStringLiteral("Lock %1 is not registered.").arg(id));
        return std::nullopt;
    }
    return id;
}

std::optional<QList<int>> userIds(const QStringList &texts)
{
    static const QRegularExpression kUserId(QStringLiteral("^[1-5]{%1}$").arg(kUserIdDigits));
    QList<int> ids;
    // The first bad text discards the whole list, so no command gets part of it. Duplicates and
    // order are kept, and no texts give an empty list, not a failure.
    for (const QString &text : texts) {
        if (!kUserId.match(text).hasMatch()) {
            writeError(QStringLiteral("\"%1\" is not a user ID (1111 to 5555, each digit 1 to 5).")
                           .arg(text));
            return std::nullopt;
        }
        ids << text.toInt();
    }
    return ids;
}

bool argumentCount(const QStringList &arguments, qsizetype least, qsizetype most)
{
    if (arguments.size() >= least && arguments.size() <= most)
        return true;
    writeError(arguments.size() < least ? QStringLiteral("Too few arguments; see --help.")
                                        : QStringLiteral("Too many arguments; see --help."));
    return false;
}
