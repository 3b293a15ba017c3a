/*
 * Fills an existing database with a fixed, large data set through SQLite directly. An ID generator
 * supplies lock and user numbers, and prepared statements insert the bulk of the rows between a
 * single begin and commit. One success flag runs through the steps: the first failure stops later
 * inserts and the commit, and the result keeps its default of -1 rows.
 */
#include "shared/FullFacility.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <vector>

namespace
{

constexpr int kGroups = 5;

// Every number of up to the given count of digits, each digit 1 to 5.
std::vector<int> idsWithDigits1To5(int digits)
{
    std::vector<int> ids;
    // The seed 0 makes the first pass yield 1 to 5 and never enters the result; four digits give 5
    // + 25 + 125 + 625 = 780 numbers.
    std::vector<int> level{0};
    for (int d = 0; d < digits; ++d) {
        std::vector<int> next;
        for (int prefix : level)
            for (int digit = 1; digit <= 5; ++digit)
                next.push_back(prefix * 10 + digit);
        ids.insert(ids.end(), next.begin(), next.end());
        level = next;
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "full facility: %s: %s\n", sql, error);
    sqlite3_free(error);
    return false;
}

// Runs one prepared insert per call with the integers, then the texts, bound in order.
class Insert
{
  public:
    // If preparing fails the statement stays null, and stepping it makes run() return false.
    Insert(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr); }
    ~Insert() { sqlite3_finalize(m_statement); }
    bool run(std::initializer_list<int> numbers, std::initializer_list<std::string> texts = {})
    {
        int column = 1;
        for (int number : numbers)
            sqlite3_bind_int(m_statement, column++, number);
        for (const std::string &text : texts)
            sqlite3_bind_text(m_statement, column++, text.c_str(), -1, SQLITE_TRANSIENT);
        const bool ok = sqlite3_step(m_statement) == SQLITE_DONE;
        sqlite3_reset(m_statement);
        return ok;
    }

  private:
    sqlite3_stmt *m_statement = nullptr;
};

} // namespace

FullFacility fillFullFacility(const std::string &sqlitePath, const std::string &storedPassword)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(sqlitePath.c_str(), &db) != SQLITE_OK)
        return {};
    FullFacility facility;
    long rows = 0;
    bool ok = exec(db, "begin") &&
              exec(db, "insert into tGroup (id, name) values (2, 'GM'), (3, 'Passage'), "
                       "(4, 'Group4'), (5, 'Group5')");
    const std::vector<int> locks = idsWithDigits1To5(4);
    const std::vector<int> users = idsWithDigits1To5(4);
    // In ascending order the last 625 IDs are the four-digit ones, 1111 to 5555.
    std::vector<int> userIds(users.end() - 625, users.end());
    {
        // This scope finalizes the statements before sqlite3_close, which refuses while any
        // remain.
        Insert facilityRow(db, "insert into tFacility (id, name, pwd) values (1, ?, ?)");
        Insert lock(db, "insert into tLock (zid, id, name) values (0, ?, ?)");
        Insert zone(db, "insert into tZone (id, name) values (?, ?)");
        Insert user(db, "insert into tUser (id, g_id, validtype, fname) values (?, ?, '1', ?)");
        Insert schedule(db, "insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) "
                            "values (?, ?, ?, ?, 0, '0')");
        ok = ok && facilityRow.run({}, {"Keyrune Tower", storedPassword});
        // The group equals the ID's last digit: index 6 is 1122, in group 2.
        for (std::size_t i = 0; ok && i < userIds.size(); ++i)
            ok = user.run({userIds[i], static_cast<int>(i % kGroups) + 1}, {"User"});
        for (int id : locks) {
            const std::string name = "Lock " + std::to_string(id);
            ok = ok && lock.run({id}, {name}) && zone.run({id}, {name});
            for (int group = 1; ok && group <= kGroups; ++group, ++rows)
                ok = schedule.run({id, group, 0, group});
            // Keep the group formula equal to the one for the user rows, so that both name the
            // same group. Each lock gets 5 + 625 rows, 491,400 in total.
            for (std::size_t i = 0; ok && i < userIds.size(); ++i, ++rows)
                ok = schedule.run({id, static_cast<int>(i % kGroups) + 1, userIds[i], 10});
        }
    }
    ok = ok && exec(db, "commit");
    // Closing without a commit rolls the transaction back, so a failed fill leaves no rows.
    sqlite3_close(db);
    if (ok) {
        facility.scheduleRows = rows;
        facility.locks = static_cast<int>(locks.size());
    }
    return facility;
}
