#pragma once

// A full facility written straight into a new SQLite database (made by
// vigilo-newdb): 780 locks (every ID of one to four digits 1 to 5), groups
// 1 to 5 each placed on every lock, 625 users, and every user's membership
// row on every lock (about 491,000 schedule rows), in one transaction.

#include <string>

struct FullFacility {
    long scheduleRows = -1; // -1: the database could not be filled
    int locks = 0;
};

// `storedPassword` goes into tFacility.pwd as it stands.
FullFacility fillFullFacility(const std::string &sqlitePath, const std::string &storedPassword);
