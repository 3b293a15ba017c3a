#pragma once

// The facility password at rest. The database keeps a salted, slow hash of
// the typed password (an Argon2id hash string made by libsodium, which
// starts with "$argon2id$"), never the password itself, and every check runs
// in constant time. A database from before hashing holds the password as it
// was typed (at most 20 characters); VerifyPassword still accepts it and
// says so, so that the logon can store the hash from then on. Pure
// functions over their arguments; any thread.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

// Characters of a typed password (the edit fields' limit).
inline constexpr int kPasswordMaxLength = 20;
// Characters of the stored value: the longest hash string (tFacility.pwd).
inline constexpr int kStoredPasswordLength = 127;

enum class PasswordMatch {
    No,
    Yes,
    YesStoredPlain, // matched a password stored as typed: store its hash now
};

// The hash string of the typed password (UTF-8), with a fresh salt; none
// when the hashing library cannot run or lacks memory.
std::optional<std::string> HashPassword(const QString &typed);

// True for a stored value that is a hash string rather than a password kept
// as typed: it starts with "$argon2id$" and is longer than any typed
// password could be.
bool IsPasswordHash(std::string_view stored);

// Compares the typed password with the stored value, case and every
// character significant.
PasswordMatch VerifyPassword(const std::string &stored, const QString &typed);
