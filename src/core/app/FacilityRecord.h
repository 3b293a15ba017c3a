#pragma once

// The facility record: row 1 of tFacility, the facility's name and the
// administrator password's stored value (a hash string, or the password as
// typed in a database from before hashing; see PasswordHash.h). Reads and
// writes go through the statement helpers, so writes ask the edit authority.
// User-interface thread.

#include "core/db/DbHelpers.h"

#include <QString>

#include <string>

inline constexpr int kFacilityId = 1;
// Characters of the facility name (the edit field's limit).
inline constexpr int kFacilityNameLength = 20;

struct FacilityRecord {
    QString name;
    std::string pwd;
};

// SelectById of tFacility, id 1, with name and pwd; the record is filled on Row.
SelectResult ReadFacility(FacilityRecord *record);
// Whether the row exists: pwd through SelectWhere with "id = 1".
SelectResult ProbeFacility();

// InsertRow of tFacility: id 1, name and pwd.
bool InsertFacility(const QString &name, const std::string &pwd);
// UpdateById of tFacility, id 1: name, and pwd unless it is null.
bool UpdateFacility(const QString &name, const std::string *pwd);
// UpdateById of tFacility, id 1: pwd only.
bool UpdateFacilityPassword(const std::string &pwd);
