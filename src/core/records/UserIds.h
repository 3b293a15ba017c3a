#pragma once

// User IDs: exactly four decimal digits, each 1 to 5 (625 IDs, 1111 to
// 5555), shown as "%04d". Proposing a free ID for a new user and the check
// that runs first on every save (the entry filter is IdEntryFilter.h's).
// User-interface thread (the proposal and the check reach the database and
// the prompter).

#include <QString>

#include <optional>
#include <set>

inline constexpr int kUserIdDigits = 4;

// The lowest candidate from 1111 upward for which SelectById on tUser finds
// no row; none when all 625 are taken.
std::optional<int> ProposeUserId();
// The same, passing over the reserved IDs as well (IDs already given to
// rows that are checked but not stored).
std::optional<int> ProposeUserIdBesides(const std::set<int> &reserved);

// Empty: "ID is mandatory!"; a length other than four: "Wrong ID Length";
// each shown through the prompter, and false. True when the text may be
// saved.
bool ValidateUserId(const QString &idText);

// "%04d" of an ID.
QString UserIdText(int id);
