#pragma once

// What the facility record keeps of a typed password. The hash string
// (PasswordHash.h) when tFacility.pwd can hold it; in a database whose
// column is narrower (one made by hand with the column's original size)
// the password as typed, and the administrator is told once per run how
// to widen the column, instead of a write that the database refuses and
// that would end the session. User-interface thread.

#include <QString>

#include <optional>
#include <string>

// Whether tFacility.pwd can hold a hash string; a size that the catalog
// does not report counts as wide enough.
bool PasswordColumnHoldsHash();

// The value to store for the typed password; none when hashing fails.
std::optional<std::string> StoredPassword(const QString &typed);
