// Saving a full 32767-row audit list as CSV (the lines built from the
// list's cells, written through a temporary file that is synced and then
// renamed into place) against writing the same bytes to the same file with
// one fwrite (goal: at most 2 times), and against one fwrite followed by
// the same sync. Each replaces the file of the run before; the lines alone,
// built in memory, show what is left once the file's own cost is taken out.

#include "core/reports/CsvFile.h"
#include "gui/ui/ReportList.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int kRows = 32767;
constexpr qsizetype kLinesBlock = 64 * 1024;

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Rows shaped like a lock's full trail: time, user, name, mode, type, result.
void fill(ReportList &list)
{
    static const char *const titles[] = {"Event Time", "UserID", "Name", "Mode", "Type", "Result"};
    for (int column = 0; column < 6; ++column)
        list.insertColumn(column, QString::fromLatin1(titles[column]), 80);
    static const char *const modes[] = {"Fingerprint", "Card", "Password", "Admin Menu"};
    static const char *const results[] = {"Success", "Fail", "Time Out"};
    std::mt19937 random(815);
    std::vector<QStringList> rows;
    rows.reserve(kRows);
    for (int row = 0; row < kRows; ++row) {
        const int user = 1111 + int(random() % 4445);
        rows.push_back({QString::asprintf("2024-%02d-%02d %02d:%02d:%02d", 1 + row % 12,
                                          1 + row % 28, row % 24, row % 60, (row * 7) % 60),
                        QString::asprintf("%04d", user),
                        QString::asprintf("F%04d L%04d", user, user),
                        QString::fromLatin1(modes[random() % 4]),
                        QString::asprintf("Group%d", int(random() % 5) + 1),
                        QString::fromLatin1(results[random() % 3])});
    }
    list.appendRows(rows);
}

void BM_SaveAgainstOneFwrite(benchmark::State &state)
{
    ReportList list;
    fill(list);
    QTemporaryDir folder(QStringLiteral("bench-report-csv-XXXXXX"));
    const QString path = folder.filePath(QStringLiteral("trail.csv"));
    const QByteArray native = QFile::encodeName(path);
    double saveSeconds = 0;
    double fwriteSeconds = 0;
    double linesSeconds = 0;
    double syncedSeconds = 0;
    qint64 bytes = 0;
    std::vector<char> lines(std::size_t(kLinesBlock + kCsvLineBytes));
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!SaveCsvFile(path, CsvReport::AuditTrail, list))
            state.SkipWithError("save failed");
        const double saveTime = secondsSince(start);

        QFile saved(path);
        saved.open(QIODevice::ReadOnly);
        const QByteArray text = saved.readAll();
        saved.close();
        bytes = text.size();

        const auto writeOnce = [&](bool sync) {
            const auto begin = std::chrono::steady_clock::now();
            std::FILE *file = std::fopen(native.constData(), "wb");
            std::fwrite(text.constData(), 1, std::size_t(text.size()), file);
            if (sync) {
                std::fflush(file);
                ::fdatasync(::fileno(file));
            }
            std::fclose(file);
            return secondsSince(begin);
        };
        fwriteSeconds += writeOnce(false);
        syncedSeconds += writeOnce(true);

        // The lines alone, built from the same cells into one reused block.
        start = std::chrono::steady_clock::now();
        char *end = lines.data();
        for (int row = 0; row < list.itemCount(); ++row) {
            end = PutCsvLine(end, CsvReport::AuditTrail, list.rowTexts(row));
            benchmark::DoNotOptimize(end);
            if (end - lines.data() >= kLinesBlock)
                end = lines.data();
        }
        linesSeconds += secondsSince(start);

        state.SetIterationTime(saveTime);
        saveSeconds += saveTime;
    }
    state.counters["rows"] = list.itemCount();
    state.counters["bytes"] = double(bytes);
    state.counters["fwrite_ms"] = fwriteSeconds * 1000.0 / double(state.iterations());
    state.counters["lines_ms"] = linesSeconds * 1000.0 / double(state.iterations());
    state.counters["fwrite_sync_ms"] = syncedSeconds * 1000.0 / double(state.iterations());
    state.counters["ratio_to_fwrite"] = saveSeconds / fwriteSeconds;
    state.counters["ratio_to_fwrite_sync"] = saveSeconds / syncedSeconds;
}

} // namespace

BENCHMARK(BM_SaveAgainstOneFwrite)->Unit(benchmark::kMillisecond)->UseManualTime();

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
