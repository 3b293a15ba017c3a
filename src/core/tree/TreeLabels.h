#pragma once

// The labels of the navigation tree's nodes, which are the tree's only data:
// every later decision (which view, which menu, which record a dialog edits)
// is taken by reading them. Group and lock nodes carry "[number]  name",
// the groups and locks under a lock "[number] name". Pure functions, any
// thread.

#include <QString>

inline const QString kHolidaysLabel = QStringLiteral("Holidays");
inline const QString kGroupManagementLabel = QStringLiteral("User & Group Management");
inline const QString kSchedulesLabel = QStringLiteral("Schedules");
inline const QString kGgmGroupLabel = QStringLiteral("[01]  GGM");
inline const QString kUnassignedGroupLabel = QStringLiteral("[00]  Unassigned");

// "[%s]  %s": the id zero-padded to width digits (all digits when it has
// more), two spaces, the name.
QString TableNodeLabel(int id, const QString &name, int width);
// "[%02d] %s" of a group placed on a lock.
QString LockGroupLabel(int group, const QString &name);
// "[%04d] %s" of a lock listed under a lock.
QString LockRowLabel(int lock, const QString &name);

// The integer value (as C reads one) of the two characters after the first:
// the number of a group node.
int GroupNumberOf(const QString &label);
// The integer value of the four characters after the first: the number of
// a lock node. A lock above 9999 reads as its first four digits.
int LockNumberOf(const QString &label);
// The name of a group node: from the seventh character on.
QString GroupNameOf(const QString &label);
// The name of a lock node: from the ninth character on.
QString LockNameOf(const QString &label);
