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
#include "shared/FullFacility.h"
#include "shared/ProcessMemory.h"
#include "support/TestDatabase.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{

const char *const kListings[] = {
    "select distinct id, name from tGroup order by id",
    "select distinct id, name from tLock order by id",
    "select distinct a.zid, a.gid, b.name from tGroupSchedule a, tGroup b "
    "where a.gid = b.id and a.gid > 0",
    "select zid, id, name from tLock order by zid,id",
};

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
    const auto fillStart = std::chrono::steady_clock::now();
    const FullFacility facility = fillFullFacility(database.sqlitePath().toStdString(), "x");
    const int lockCount = facility.locks;
    const long scheduleRows = facility.scheduleRows;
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
