// Filling a ReportList with 32767 rows of six columns, and sorting them by
// one column against std::sort of that column's texts (goal: at most 5
// times). Both include the shown list's own relayout and repaint.

#include "gui/ui/ReportList.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr int kRows = 32767;
constexpr int kSortColumn = 1;

// Rows shaped like the all-users list: ID, name, group, type, FP, card number.
const std::vector<QStringList> &sampleRows()
{
    // Built on the first call and kept, so both benchmarks and every iteration work on the same
    // rows.
    static const std::vector<QStringList> rows = [] {
        // The fixed seed makes repeated runs of one build sort the same texts.
        std::mt19937 random(815);
        const auto word = [&](int length) {
            QString text;
            for (int i = 0; i < length; ++i)
                text.append(QChar(u'a' + int(random() % 26)));
            // Needs a length of at least 1; the calls below ask for 3 to 8 and 4 to 11 letters.
            text[0] = text[0].toUpper();
            return text;
        };
        std::vector<QStringList> result;
        result.reserve(kRows);
        for (int row = 0; row < kRows; ++row) {
            const int group = int(random() % 6);
            // With 10000 possible IDs for 32767 rows, some IDs must repeat, so they are no unique
            // key.
            result.push_back({QString::asprintf("%04d", int(random() % 10000)),
                              word(3 + int(random() % 6)) + u' ' + word(4 + int(random() % 8)),
                              QString::asprintf("[%02d]  Group %d", group, group),
                              random() % 2 ? QStringLiteral("FP") : QStringLiteral("Card"),
                              random() % 2 ? QStringLiteral("Y") : QStringLiteral("N"),
                              QString::number(random())});
        }
        return result;
    }();
    return rows;
}

// The list is shown here, before any timing, so that later changes to it cause real layout and
// paint work.
void setUpList(ReportList &list)
{
    static const int widths[] = {57, 150, 120, 50, 30, 90};
    static const char *const titles[] = {"User ID", "Name", "Group", "Type", "FP", "Cardnumber"};
    for (int column = 0; column < 6; ++column)
        list.insertColumn(column, QString::fromLatin1(titles[column]), widths[column]);
    list.setFullRowSelect(true);
    list.resize(640, 480);
    list.show();
}

// Clearing first gives each pass the same number of rows instead of adding to those of the last.
// Rows go in one by one at the end, and the closing processEvents() handles the relayout and
// repaint they queued.
void fill(ReportList &list)
{
    list.clear();
    for (const QStringList &texts : sampleRows())
        list.insertRow(list.itemCount(), texts);
    QCoreApplication::processEvents();
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Fill(benchmark::State &state)
{
    ReportList list;
    setUpList(list);
    for (auto _ : state)
        fill(list);
    state.counters["rows"] = list.itemCount();
    // Rate and invert together turn the row total into time per row: 10 iterations taking 1 s in
    // all give 1 / 327670 s, about 3 microseconds.
    state.counters["time_per_row"] =
        benchmark::Counter(double(kRows) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SortAgainstStdSort(benchmark::State &state)
{
    ReportList list;
    setUpList(list);
    double listSeconds = 0;
    double stdSeconds = 0;
    for (auto _ : state) {
        // Refilled in each iteration, because the list is left sorted by the one before and would
        // otherwise be sorted again from that order. The refill is outside the measured time.
        fill(list);
        std::vector<std::string> texts;
        texts.reserve(kRows);
        // Conversion to std::string happens before the clock starts, so the comparison time holds
        // nothing but the sort.
        for (const QStringList &row : sampleRows())
            texts.push_back(row[kSortColumn].toStdString());

        auto start = std::chrono::steady_clock::now();
        list.SortByColumn(kSortColumn, true);
        // The repaint after the sort is part of the list's time, so it is handled before the clock
        // is read.
        QCoreApplication::processEvents();
        const double listTime = secondsSince(start);

        start = std::chrono::steady_clock::now();
        std::sort(texts.begin(), texts.end());
        const double stdTime = secondsSince(start);

        // Makes the sorted texts count as used, so that the compiler cannot drop the std::sort
        // being timed.
        benchmark::DoNotOptimize(texts.data());
        state.SetIterationTime(listTime);
        listSeconds += listTime;
        stdSeconds += stdTime;
    }
    state.counters["std_sort_ms"] = stdSeconds * 1000.0 / double(state.iterations());
    state.counters["ratio_to_std_sort"] = listSeconds / stdSeconds;
}

} // namespace

// BM_Fill times its whole loop body, while the sort reports its own time, since its body also
// refills the list and copies the texts.
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortAgainstStdSort)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
