// RefreshTree of the navigation tree on a full facility, against running each
// of the tree's listing statements once through the database helpers, on
// SQLite through the SQLite ODBC driver, with the tree view shown on the
// offscreen platform. The facility: 780 locks (every ID of one to four
// digits 1 to 5), groups 1 to 5 each placed on every lock, 625 users, and
// every user's membership row on every lock (about 491,000 schedule rows).
// Figures are medians; goal: RefreshTree takes at most 1.5 times the
// statements. Also prints the process's peak resident memory with the tree
// shown (goal: under 200 MB) and, for reference, what running the
// lock-group statement once per lock would cost.
// Usage: bench_tree [RUNS]   (default 5)

#include "core/db/DbHelpers.h"
#include "core/db/ListHelpers.h"
#include "core/tree/TreeView.h"
#include "gui/tree/CLeftView.h"
#include "support/TestDatabase.h"

#include <QApplication>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

constexpr int kGroups = 5;

const char *const kListings[] = {
    "select distinct id, name from tGroup order by id",
    "select distinct id, name from tLock order by id",
    "select distinct a.zid, a.gid, b.name from tGroupSchedule a, tGroup b "
    "where a.gid = b.id and a.gid > 0",
    "select zid, id, name from tLock order by zid,id",
};

// Every number of up to the given count of digits, each digit 1 to 5.
std::vector<int> idsWithDigits1To5(int digits)
{
    std::vector<int> ids;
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
    std::fprintf(stderr, "bench_tree: %s: %s\n", sql, error);
    sqlite3_free(error);
    return false;
}

// Runs one prepared insert per call with the integers and texts bound in order.
class Insert
{
  public:
    Insert(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr); }
    ~Insert() { sqlite3_finalize(m_statement); }
    bool run(std::initializer_list<int> numbers, const std::string &text = {})
    {
        int column = 1;
        for (int number : numbers)
            sqlite3_bind_int(m_statement, column++, number);
        if (!text.empty())
            sqlite3_bind_text(m_statement, column, text.c_str(), -1, SQLITE_TRANSIENT);
        const bool ok = sqlite3_step(m_statement) == SQLITE_DONE;
        sqlite3_reset(m_statement);
        return ok;
    }

  private:
    sqlite3_stmt *m_statement = nullptr;
};

// The full facility, written in one transaction.
long fillFacility(const std::string &path, int *lockCount)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return -1;
    long rows = 0;
    bool ok = exec(db, "begin") &&
              exec(db, "insert into tFacility (id, name, pwd) values (1, 'Keyrune Tower', 'x')") &&
              exec(db, "insert into tGroup (id, name) values (2, 'GM'), (3, 'Passage'), "
                       "(4, 'Group4'), (5, 'Group5')");
    const std::vector<int> locks = idsWithDigits1To5(4);
    const std::vector<int> users = idsWithDigits1To5(4);
    std::vector<int> userIds(users.end() - 625, users.end());
    {
        Insert lock(db, "insert into tLock (zid, id, name) values (0, ?, ?)");
        Insert zone(db, "insert into tZone (id, name) values (?, ?)");
        Insert user(db, "insert into tUser (id, g_id, validtype, fname) values (?, ?, '1', ?)");
        Insert schedule(db, "insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) "
                            "values (?, ?, ?, ?, 0, '0')");
        for (std::size_t i = 0; ok && i < userIds.size(); ++i)
            ok = user.run({userIds[i], static_cast<int>(i % kGroups) + 1}, "User");
        for (int id : locks) {
            const std::string name = "Lock " + std::to_string(id);
            ok = ok && lock.run({id}, name) && zone.run({id}, name);
            for (int group = 1; ok && group <= kGroups; ++group, ++rows)
                ok = schedule.run({id, group, 0, group});
            for (std::size_t i = 0; ok && i < userIds.size(); ++i, ++rows)
                ok = schedule.run({id, static_cast<int>(i % kGroups) + 1, userIds[i], 10});
        }
    }
    ok = ok && exec(db, "commit");
    sqlite3_close(db);
    *lockCount = static_cast<int>(locks.size());
    return ok ? rows : -1;
}

double seconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void runListingsOnce()
{
    char name[TextBufferSize(20)] = {};
    const ColumnDesc columns[] = {{"name", SQL_C_CHAR, name, sizeof name, nullptr}};
    SelectById("tFacility", 1, columns);
    for (const char *listing : kListings) {
        std::vector<RowRecord> rows;
        ReadRows(listing, rows);
    }
}

long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long value = 0;
        if (key == "VmHWM:" && status >> value)
            return value;
        status.ignore(1 << 10, '\n');
    }
    return -1;
}

int countItems(const QTreeWidgetItem *item)
{
    int count = 1;
    for (int i = 0; i < item->childCount(); ++i)
        count += countItems(item->child(i));
    return count;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = std::max(1, argc > 1 ? std::atoi(argv[1]) : 5);

    TestDatabase database;
    if (!database.ready()) {
        std::fprintf(stderr, "bench_tree: %s\n", qPrintable(database.error()));
        return 1;
    }
    int lockCount = 0;
    const auto fillStart = std::chrono::steady_clock::now();
    const long scheduleRows = fillFacility(database.sqlitePath().toStdString(), &lockCount);
    if (scheduleRows < 0 || !database.connect()) {
        std::fprintf(stderr, "bench_tree: cannot prepare the facility\n");
        return 1;
    }
    std::printf(
        "facility: %d locks, 625 users, %ld schedule rows (written in %.2f s)\n", lockCount,
        scheduleRows,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - fillStart).count());

    CLeftView view;
    view.resize(230, 700);
    view.show();
    QCoreApplication::processEvents();
    if (view.topLevelItemCount() != 1) {
        std::fprintf(stderr, "bench_tree: the tree was not built\n");
        return 1;
    }
    std::printf("tree: %d nodes\n", countItems(view.topLevelItem(0)));

    std::vector<double> statements;
    std::vector<double> refreshes;
    for (int run = 0; run < runs; ++run) {
        statements.push_back(seconds(runListingsOnce));
        refreshes.push_back(seconds([&view] {
            RefreshTree();
            QCoreApplication::processEvents();
        }));
    }
    const double statementTime = median(statements);
    const double refreshTime = median(refreshes);
    std::printf("listing statements once each: %.3f s (median of %d)\n", statementTime, runs);
    std::printf("RefreshTree, view laid out:   %.3f s (median of %d)\n", refreshTime, runs);
    std::printf("ratio: %.2f (goal <= 1.5)\n", refreshTime / statementTime);

    const double oneLockGroupRun = seconds([] {
        std::vector<RowRecord> rows;
        ReadRows(kListings[2], rows);
    });
    std::printf("for reference, the lock-group statement once per lock: about %.1f s\n",
                oneLockGroupRun * lockCount);
    std::printf("peak resident memory with the tree shown: %.1f MB (goal < 200 MB)\n",
                peakResidentKiB() / 1024.0);
    return 0;
}
