#pragma once

// The statements on tUser itself: reading a whole record, looking an ID up,
// inserting and updating a record with all ten columns. Through the
// statement helpers, so writes ask the edit authority and report nothing
// else. User-interface thread.

#include "core/db/DbHelpers.h"
#include "core/records/UserRecord.h"

#include <optional>

// SelectById of tUser with all ten columns: the record, or none when there
// is no row or the statement failed.
std::optional<UserRecord> LoadUser(int id);

// SelectById of tUser with the id column.
SelectResult FindUser(int id);

// InsertRow of tUser with id, fname, lname, validtype, seculevel, g_id,
// cardnum, fpdata, fpimage, fpname, in this order.
bool InsertUserRow(const UserRecord &record);
// UpdateById of tUser for record.id with the same ten columns.
bool UpdateUserRow(const UserRecord &record);

struct UserAccess {
    QString validtype;
    QString cardnum;
    int group = 0;
};
// SelectById of tUser with validtype, cardnum and g_id.
std::optional<UserAccess> ReadUserAccess(int id);
// UpdateById of tUser for the ID with g_id alone.
bool UpdateUserGroup(int id, int group);
