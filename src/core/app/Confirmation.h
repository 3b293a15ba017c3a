#pragma once

// The questions that an action asks before it goes ahead: Yes and No, with
// the question icon, through the prompter; only Yes goes ahead. Deletions
// name what goes: "Delete the holiday "New Year"?", or for several "Delete
// the 2 users 2222, 3333 from the lock?". User-interface thread.

#include <QString>
#include <QStringList>

// True when the question is answered Yes.
bool Confirm(const QString &question);

// items: how each thing is named, as shown; tail follows the names
// (" from the lock"). At most ten names are listed, then "and N more".
QString DeletionQuestion(const QString &thing, const QString &things, const QStringList &items,
                         const QString &tail = QString());
