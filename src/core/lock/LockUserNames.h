#pragma once

// The names the database gives the users that a lock holds, for the lock
// list of the lock management: one listing of tUser, however many users the
// lock holds. User-interface thread.

#include <QStringList>

// "first last" for each ID text ("%04d"), empty for an ID not in tUser.
QStringList KnownUserNames(const QStringList &ids);
