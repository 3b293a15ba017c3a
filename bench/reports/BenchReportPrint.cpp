// Printing a full audit list (32767 rows, 656 portrait pages) to a PDF
// file through the Print path of the views: pages per second, and the peak
// memory the print adds above the filled lists for 1,000 and for 32,767
// rows (goal: flat, the long print needing no more than the short one plus
// the page count's bookkeeping).

#include "gui/reports/ReportHeading.h"
#include "gui/reports/ReportPrint.h"
#include "gui/ui/ReportList.h"
#include "shared/ProcessMemory.h"
#include "support/PdfPrinterChooser.h"
#include "support/ScriptedPrompter.h"

#include "core/app/ProcessState.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{

constexpr int kFullLog = 32767;
constexpr int kShortLog = 1000;
// The most KiB by which the full print's peak may exceed the short one's: 4096 KiB is 4 MiB.
constexpr long kFlatGoalKiB = 4096;

// Builds a list that is filled but never shown here; the caller owns it. The contents depend on
// the row number alone, so the short list equals the first 1000 rows of the full one.
std::unique_ptr<ReportList> auditList(int rows)
{
    auto list = std::make_unique<ReportList>();
    const struct {
        const char *title;
        int width;
    } columns[] = {{"Event Time", 120}, {"UserID", 50}, {"Name", 120},
                   {"Mode", 75},        {"Type", 75},   {"Result", 70}};
    // Using the current column count as the index appends each column after the last.
    for (const auto &column : columns)
        list->insertColumn(list->columnCount(), QString::fromLatin1(column.title), column.width);
    std::vector<QStringList> texts;
    texts.reserve(std::size_t(rows));
    for (int row = 0; row < rows; ++row) {
        const int user = 1111 + row % 625;
        // Row 3661 becomes 2024-05-22 08:01:01: 3661 % 28 = 21 gives day 22, 3661 / 60 % 60 = 1
        // the minute and 3661 % 60 = 1 the second. The day changes with each row, so the times are
        // not in order.
        texts.push_back({QStringLiteral("2024-05-%1 08:%2:%3")
                             .arg(1 + row % 28, 2, 10, QLatin1Char('0'))
                             .arg(row / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(row % 60, 2, 10, QLatin1Char('0')),
                         QString::number(user), QStringLiteral("First%1 Last%1").arg(user),
                         QStringLiteral("Identification"), QStringLiteral("FP or PW"),
                         QStringLiteral("OK")});
    }
    list->appendRows(texts);
    return list;
}

struct Print {
    double seconds = 0;
    long peakKiB = -1;
    qint64 bytes = 0;
    bool done = false;
};

Print print(const ReportList &list, const QString &path)
{
    PdfPrinterChooser chooser(path);
    const ReportHeading heading{QStringLiteral("Front door"), QStringLiteral("[Duration:  - ]")};
    Print result;
    const auto start = std::chrono::steady_clock::now();
    result.done = PrintReport(list, heading, chooser, nullptr);
    // The clock is read before the memory and file size are looked up, so neither lookup counts as
    // printing.
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.peakKiB = peakResidentKiB();
    result.bytes = QFileInfo(path).size();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    resetProcessState();
    ScopedPrompter prompter;
    QTemporaryDir dir;
    // Both lists are filled before the baseline is taken; otherwise the full list's own memory
    // would show up as a cost of printing.
    const auto shortList = auditList(kShortLog);
    const auto fullList = auditList(kFullLog);
    const long filled = peakResidentKiB();

    // The short print has to come first: a peak does not fall again, so after the full print it
    // would hide what the short one needed.
    const Print shortPrint = print(*shortList, dir.filePath(QStringLiteral("short.pdf")));
    const Print fullPrint = print(*fullList, dir.filePath(QStringLiteral("full.pdf")));
    // Rounds up at 50 rows a page: (1000 + 49) / 50 = 20 and (32767 + 49) / 50 = 656. The counts
    // are computed, not read from the PDF.
    const int shortPages = (kShortLog + 49) / 50;
    const int fullPages = (kFullLog + 49) / 50;
    const long shortPeak = shortPrint.peakKiB - filled;
    const long fullPeak = fullPrint.peakKiB - filled;
    std::printf(
        "print of %d rows: %d pages in %.2f s, %.0f pages/s, %.1f MiB of PDF, peak +%ld KiB\n",
        kShortLog, shortPages, shortPrint.seconds, shortPages / shortPrint.seconds,
        shortPrint.bytes / 1048576.0, shortPeak);
    std::printf(
        "print of %d rows: %d pages in %.2f s, %.0f pages/s, %.1f MiB of PDF, peak +%ld KiB "
        "(goal: at most %ld KiB above the %d-row print)\n",
        kFullLog, fullPages, fullPrint.seconds, fullPages / fullPrint.seconds,
        fullPrint.bytes / 1048576.0, fullPeak, kFlatGoalKiB, kShortLog);
    // A prompt raised during either print fails the run, even if both prints report success.
    const bool ok = shortPrint.done && fullPrint.done && prompter->prompts().isEmpty();
    // The baseline cancels out in the difference: peaks of +9000 and +12000 KiB differ by 3000,
    // which is within the goal.
    return ok && fullPeak - shortPeak <= kFlatGoalKiB ? 0 : 1;
}
