// The all-users view filled with 625 users of five fingerprint templates
// each, against the bare query through the list helper into a sink that
// keeps nothing (goal: at most 1.5 times). The view's time includes its
// making, filling, layout and first paint.

#include "core/db/ListHelpers.h"
#include "core/records/UserLists.h"
#include "core/records/UserRecord.h"
#include "gui/records/CViewUsers.h"
#include "gui/ui/ReportList.h"
#include "support/OdbcSandbox.h"
#include "support/TestDatabase.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace
{

// Four digits of five values each give 5 * 5 * 5 * 5 = 625 IDs, so this changes together with the
// digit filter in fillDatabase().
constexpr int kUsers = 625;

class CountingSink : public ReportSink
{
  public:
    int itemCount() const override { return m_rows; }
    void insertRow(int, const QStringList &) override { ++m_rows; }

  private:
    int m_rows = 0;
};

// Every user ID (digits 1 to 5) in groups 0, 4 and 5, five templates each.
bool fillDatabase(TestDatabase &db)
{
    QStringList values;
    for (int id = 1111; id <= 5555; ++id) {
        const QString digits = QString::number(id);
        // Counting from 1111 to 5555 also passes IDs with other digits: 1116 is dropped for its 6,
        // 1120 for its 0.
        if (!std::all_of(digits.begin(), digits.end(),
                         [](QChar c) { return c >= u'1' && c <= u'5'; }))
            continue;
        // The remainder picks the group: 1111 % 3 = 1 gives group 4, 1112 gives 5 and 1113 gives
        // 0.
        const int group = QList<int>{0, 4, 5}[id % 3];
        values.append(QStringLiteral("(%1, %2, 'First%1', 'Last%1', '1', '0', '%1000', "
                                     "randomblob(%3), zeroblob(4), zeroblob(40))")
                          .arg(id)
                          .arg(group)
                          .arg(kFingerprintDataBytes));
    }
    // The count is checked first, so a filter that no longer yields kUsers rows fails before
    // anything is inserted. All users then go in with one statement.
    return values.size() == kUsers &&
           db.raw().exec(QStringLiteral("insert into tGroup (id, name) "
                                        "values (4, 'Staff'), (5, 'Guests')")) &&
           db.raw().exec(QStringLiteral("insert into tUser (id, g_id, fname, lname, validtype, "
                                        "seculevel, cardnum, fpdata, fpimage, fpname) values ") +
                         values.join(u','));
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AllUsersViewAgainstBareQuery(benchmark::State &state)
{
    // The pane is made and shown once, outside the loop, so that its own cost stays out of the
    // view's time.
    QWidget pane;
    pane.resize(794, 640);
    pane.show();
    double viewSeconds = 0;
    double querySeconds = 0;
    int listed = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto view = std::make_unique<CViewUsers>(&pane);
        view->resize(pane.size());
        view->show();
        // Layout and paint events wait in the queue after show(); handling them here, before the
        // clock is read, counts them in the view's time.
        QCoreApplication::processEvents();
        const double viewTime = secondsSince(start);
        listed = view->findChild<ReportList *>()->itemCount();
        // The view is destroyed between the two measurements, so its teardown counts in neither.
        view.reset();

        CountingSink sink;
        start = std::chrono::steady_clock::now();
        FillUserList(sink, AllUserListQuery(), 4);
        const double queryTime = secondsSince(start);

        if (listed != kUsers || sink.itemCount() != kUsers)
            state.SkipWithError("not every user was listed");
        // Only the view's time is reported as the benchmark's result; the query's time appears in
        // the counters alone.
        state.SetIterationTime(viewTime);
        viewSeconds += viewTime;
        querySeconds += queryTime;
    }
    state.counters["users"] = listed;
    state.counters["bare_query_ms"] = querySeconds * 1000.0 / double(state.iterations());
    // Both sums cover the same iterations, so their quotient equals the ratio of the two mean
    // times.
    state.counters["ratio_to_bare_query"] = viewSeconds / querySeconds;
}

} // namespace

BENCHMARK(BM_AllUsersViewAgainstBareQuery)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char **argv)
{
    // QApplication reads the platform name when it is constructed, so the default must be set
    // before that. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    OdbcSandbox::instance();
    TestDatabase db;
    if (!db.ready() || !db.connect() || !fillDatabase(db)) {
        std::fprintf(stderr, "bench_users: no database: %s\n", qPrintable(db.error()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
