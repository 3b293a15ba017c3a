#pragma once

// The checks of vigilo-cli's arguments that many commands share: the lock
// number (a registered lock), user IDs (four digits, each 1 to 5), the
// count of positional arguments. Each failure is told on standard error
// and gives no value.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The lock named by its number; "Lock N is not registered." when tLock has
// no such row.
std::optional<int> registeredLock(const QString &text);
// Every text a user ID from 1111 to 5555.
std::optional<QList<int>> userIds(const QStringList &texts);
// True when count lies within [least, most]; otherwise tells the usage.
bool argumentCount(const QStringList &arguments, qsizetype least, qsizetype most);
