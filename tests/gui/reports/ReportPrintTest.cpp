// Reports printed to PDF through the print path of both views, read back
// with pdftotext: rows per page, the footer, the heading, the cut of a
// long cell, cancel and failure, on the offscreen platform.

#include "gui/reports/ReportPrint.h"
#include "gui/reports/ReportHeading.h"
#include "gui/ui/ReportList.h"
#include "support/FilePermissionsRespected.h"
#include "support/ManualClock.h"
#include "support/PdfPrinterChooser.h"
#include "support/PdfWords.h"
#include "support/ScriptedPrompter.h"

#include "core/app/ProcessState.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace
{

// No character occurs twice in these 62, so any cut piece fits at one place only and its ends tell
// which side was lost.
const QString kLong =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
// The period holds two spaces, but the PDF is read back word by word, so the tests expect
// "[Duration: - ]" with one.
const ReportHeading kHeading{QStringLiteral("Front door"), QStringLiteral("[Duration:  - ]")};
// Columns 2, 3 and 4 are left, right and centred, which the cut test relies on. Columns 0 and 1
// must stay left-aligned, because the tests work out the column edges from where the headers C0
// and C1 begin.
const Qt::Alignment kAlignments[] = {Qt::AlignLeft,  Qt::AlignLeft,    Qt::AlignLeft,
                                     Qt::AlignRight, Qt::AlignHCenter, Qt::AlignLeft};

// Six equal columns C0..C5; cells "r<row>c<column>".
std::unique_ptr<ReportList> makeList(int rows)
{
    auto list = std::make_unique<ReportList>();
    for (int column = 0; column < 6; ++column)
        list->insertColumn(column, QStringLiteral("C%1").arg(column), 100, kAlignments[column]);
    for (int row = 0; row < rows; ++row) {
        QStringList texts;
        for (int column = 0; column < 6; ++column)
            texts.append(QStringLiteral("r%1c%2").arg(row).arg(column));
        list->insertRow(row, texts);
    }
    return list;
}

// Ten device units at the 300 dpi of the test printer, in points: the gap
// between a table cell's edge and its text.
constexpr qreal kInset = 10 * 72.0 / 300;

// Anchored at both ends, so it matches one word per printed row and neither the header "C0" nor
// another column's cell.
const QRegularExpression kFirstCells(QStringLiteral("^r\\d+c0$"));

} // namespace

class ReportPrintTest : public QObject
{
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void pagesHoldTheirRows_data();
    void pagesHoldTheirRows();
    void longCellIsCutToItsColumn();
    void fontsAreTheFixedPitchFaceInTwoSizes();
    void emptyListPrintsNothing();
    void cancelLeavesNoPartialFile_data();
    void cancelLeavesNoPartialFile();
    void unwritableFolderIsToldAndLeavesNothing();

  private:
    QString path() const { return m_dir->filePath(QStringLiteral("report.pdf")); }

    // Optionals let init() build these afresh for each case and cleanup() drop them at a chosen
    // moment; the test object itself lives through all cases.
    std::optional<ScopedPrompter> m_prompter;
    std::optional<ManualClock> m_clock;
    std::optional<QTemporaryDir> m_dir;
};

void ReportPrintTest::init()
{
    // Process-wide state is cleared first, so no case sees what an earlier one left behind.
    resetProcessState();
    m_prompter.emplace();
    // The heading prints this moment, and pagesHoldTheirRows expects it as "2024.05.01 09:08:07".
    m_clock.emplace(QDateTime(QDate(2024, 5, 1), QTime(9, 8, 7)));
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

void ReportPrintTest::cleanup()
{
    // Dropped in the reverse order of init().
    m_dir.reset();
    m_clock.reset();
    m_prompter.reset();
}

// A full page holds 50 rows in portrait and 30 in landscape. 51 rows must spill one row onto a
// second page, while 60 landscape rows fill two pages exactly and must not add an empty third.
void ReportPrintTest::pagesHoldTheirRows_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("perPage");
    QTest::newRow("portrait, one over a page") << false << 51 << QList<int>{50, 1};
    QTest::newRow("portrait, three pages") << false << 120 << QList<int>{50, 50, 20};
    QTest::newRow("portrait, one row") << false << 1 << QList<int>{1};
    QTest::newRow("landscape, one over a page") << true << 31 << QList<int>{30, 1};
    QTest::newRow("landscape, two full pages") << true << 60 << QList<int>{30, 30};
}

void ReportPrintTest::pagesHoldTheirRows()
{
    QFETCH(bool, landscape);
    QFETCH(int, rows);
    QFETCH(QList<int>, perPage);
    auto list = makeList(rows);
    PdfPrinterChooser chooser(path(), landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QVERIFY(PrintReport(*list, kHeading, chooser, nullptr));
    // A print that succeeds tells the person nothing.
    QCOMPARE(m_prompter->get().texts(), QStringList{});

    const QList<PdfPage> pages = readPdfWords(path());
    QCOMPARE(pages.size(), perPage.size());
    // Number of the first row expected on the page. With 120 rows the pages start at 0, 50 and
    // 100, and the last one ends at r119c0.
    int first = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const PdfPage &page = pages[p];
        QCOMPARE(page.size.width() > page.size.height(), landscape);
        const QStringList cells = page.matching(kFirstCells);
        // Compared before first() and last() are used, since both need a list that is not empty;
        // QCOMPARE leaves the case when the counts differ.
        QCOMPARE(cells.size(), perPage[p]);
        QCOMPARE(cells.first(), QStringLiteral("r%1c0").arg(first));
        QCOMPARE(cells.last(), QStringLiteral("r%1c0").arg(first + perPage[p] - 1));
        first += perPage[p];

        // Title above the heading band, print time at its left, period at
        // its right, then the header row.
        const PdfWord title = page.find(QStringLiteral("Front"));
        // Words are looked up singly, so each line is found by one word that marks it and then
        // read whole with lineText().
        const PdfWord time = page.find(QStringLiteral("2024.05.01"));
        const PdfWord period = page.find(QStringLiteral("[Duration:"));
        const PdfWord header = page.find(QStringLiteral("C0"));
        QCOMPARE(page.lineText(title.box.top()), QStringLiteral("Front door"));
        QCOMPARE(page.lineText(time.box.top()),
                 QStringLiteral("2024.05.01 09:08:07 [Duration: - ]"));
        // Positions are in points from the top of the page; one point of slack allows for rounding
        // where two lines touch.
        QVERIFY(title.box.bottom() <= time.box.top() + 1);
        // The header text starts kInset inside its cell, so taking that off gives the table's left
        // edge, where the print time must begin.
        QVERIFY(std::abs(time.box.left() - (header.box.left() - kInset)) < 1);
        QVERIFY(period.box.left() > page.size.width() / 2);
        QVERIFY(time.box.bottom() <= header.box.top() + 1);
        // Title centred on the page.
        const qreal titleRight = page.line(title.box.top()).last().box.right();
        // The title is two words, so its middle is taken from the left of "Front" and the right of
        // the last word on that line.
        QVERIFY(std::abs((title.box.left() + titleRight) / 2 - page.size.width() / 2) < 2);

        // The footer below the last line a full page would hold.
        const PdfWord slash = page.find(QStringLiteral("/"));
        // The footer reads like "1 / 3", and the spaces make the slash a word of its own that can
        // be searched for.
        QCOMPARE(page.lineText(slash.box.top()),
                 QStringLiteral("%1 / %2").arg(p + 1).arg(pages.size()));
        // This holds for a page with a single row too, so the footer keeps its place at the bottom
        // and does not move up behind the rows.
        QVERIFY(slash.box.top() > page.size.height() * 0.85);
        QVERIFY(std::abs(slash.box.center().x() - page.size.width() / 2) < 2);
    }
}

void ReportPrintTest::longCellIsCutToItsColumn()
{
    // Only row 0 gets long texts; the second row keeps its short cells.
    auto list = makeList(2);
    for (int column = 2; column <= 4; ++column)
        list->setText(0, column, kLong);
    PdfPrinterChooser chooser(path());
    QVERIFY(PrintReport(*list, kHeading, chooser, nullptr));
    const QList<PdfPage> pages = readPdfWords(path());
    QCOMPARE(pages.size(), 1);
    const PdfPage &page = pages.first();

    // Left-aligned headers give the column edges: 10 device units (300 dpi)
    // inside each edge.
    const qreal left = page.find(QStringLiteral("C0")).box.left() - kInset;
    // Both headers sit at the same inset, so the distance between them is one column width, and
    // the equal columns let it serve for all six.
    const qreal width = page.find(QStringLiteral("C1")).box.left() - kInset - left;
    const QList<PdfWord> row = page.line(page.find(QStringLiteral("r0c0")).box.top());
    // No cell holds a space, so six words mean six cells that neither ran into each other nor
    // wrapped.
    QCOMPARE(row.size(), 6);
    for (int column = 0; column < 6; ++column) {
        const PdfWord &cell = row[column];
        // Each cell must stay inside its own column less the inset on both sides, within half a
        // point. Column 2, for example, may reach from left + 2 * width + 2.4 to left + 3 * width
        // - 2.4.
        QVERIFY2(cell.box.left() >= left + column * width + kInset - 0.5, qPrintable(cell.text));
        QVERIFY2(cell.box.right() <= left + (column + 1) * width - kInset + 0.5,
                 qPrintable(cell.text));
    }
    // Index 0, 1 and 2 here stand for columns 2, 3 and 4: left, right and centred.
    const QString kept[] = {row[2].text, row[3].text, row[4].text};
    for (const QString &text : kept) {
        // The two bounds together say that something readable is left and that something was
        // really cut off.
        QVERIFY(text.size() > 5);
        QVERIFY(text.size() < kLong.size());
        QVERIFY(kLong.contains(text));
    }
    QVERIFY(kLong.startsWith(kept[0]));          // left: the start shows
    QVERIFY(kLong.endsWith(kept[1]));            // right: the end shows
    // One character is enough: if the first kept letter is not "A", the start was cut, and
    // likewise for "9" at the end.
    QVERIFY(!kLong.startsWith(kept[2].left(1))); // centred: the middle shows
    QVERIFY(!kLong.endsWith(kept[2].right(1)));
}

void ReportPrintTest::fontsAreTheFixedPitchFaceInTwoSizes()
{
    auto list = makeList(3);
    PdfPrinterChooser chooser(path());
    QVERIFY(PrintReport(*list, kHeading, chooser, nullptr));

    QProcess pdffonts;
    // An outside program that must be on the search path; if it can't be started,
    // waitForFinished() returns false and the case fails.
    pdffonts.start(QStringLiteral("pdffonts"), {path()});
    QVERIFY(pdffonts.waitForFinished(30000));
    QCOMPARE(pdffonts.exitCode(), 0);
    QStringList names;
    // The output is a table with a title line and a line of dashes, which are skipped. The first
    // field is the font name, perhaps with a subset tag before a plus sign: "ABCDEF+Some-Bold"
    // becomes "Some-Bold".
    for (const QString &line : QString::fromUtf8(pdffonts.readAllStandardOutput()).split('\n'))
        if (!line.isEmpty() && !line.startsWith(QStringLiteral("name")) && !line.startsWith('-'))
            names.append(line.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('+'), -1));
    // The face the platform's fixed-pitch font resolves to.
    const QFontInfo fixed(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QVERIFY(fixed.fixedPitch());
    QString face = fixed.family();
    // The names in the PDF carry no spaces, so a family "Some Mono" is compared as "SomeMono".
    face.remove(QLatin1Char(' '));
    names.sort();
    // After sorting, the plain face comes before its bold form. The full comparison also fails if
    // a third font gets in.
    QCOMPARE(names, (QStringList{face, face + QStringLiteral("-Bold")}));

    // Title 1.1 and body 0.9 times the printer's default cell: in a
    // fixed-pitch face both the glyph height and the advance keep 11 : 9,
    // give or take the truncation to whole pixels of cells some 20 wide.
    const PdfPage page = readPdfWords(path()).first();
    const PdfWord title = page.find(QStringLiteral("Front"));
    const PdfWord body = page.find(QStringLiteral("r0c0"));
    const qreal height = title.box.height() / body.box.height();
    // Width per character: "Front" has five and "r0c0" four. 11 / 9 is about 1.22, so the checks
    // below accept roughly 1.14 to 1.30.
    const qreal advance = (title.box.width() / 5) / (body.box.width() / 4);
    QVERIFY2(std::abs(height - 11.0 / 9) < 0.08, qPrintable(QString::number(height)));
    QVERIFY2(std::abs(advance - 11.0 / 9) < 0.08, qPrintable(QString::number(advance)));
}

void ReportPrintTest::emptyListPrintsNothing()
{
    auto list = makeList(0);
    PdfPrinterChooser chooser(path());
    QVERIFY(!PrintReport(*list, kHeading, chooser, nullptr));
    // The empty list is turned down before the person is asked for a printer.
    QCOMPARE(chooser.asked(), 0);
    QVERIFY(!QFile::exists(path()));
    QCOMPARE(m_prompter->get().texts(), QStringList{});
}

// cancelAt is the page number in the progress text at which the print is cancelled; existing puts
// an older file at the target path first.
void ReportPrintTest::cancelLeavesNoPartialFile_data()
{
    QTest::addColumn<int>("cancelAt");
    QTest::addColumn<bool>("existing");
    QTest::newRow("before the first page") << 1 << false;
    QTest::newRow("between pages") << 2 << false;
    QTest::newRow("between pages over an older file") << 3 << true;
}

void ReportPrintTest::cancelLeavesNoPartialFile()
{
    QFETCH(int, cancelAt);
    QFETCH(bool, existing);
    // Never parsed as a PDF; it only has to come back byte for byte.
    const QByteArray older("%PDF older print");
    if (existing) {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(older);
    }
    // The progress dialog is looked up among this widget's children, so this case needs a real
    // parent where the others pass nullptr.
    QWidget parent;
    // 200 rows at 50 per page make the 4 pages that the progress texts count.
    auto list = makeList(200);
    PdfPrinterChooser chooser(path());
    QStringList seen;
    auto *watcher = new QTimer(&parent);
    // Runs whenever the print lets events through. A text already in seen is passed over, so each
    // page is noted once however often the timer fires.
    connect(watcher, &QTimer::timeout, &parent, [&] {
        auto *progress = parent.findChild<QProgressDialog *>(QStringLiteral("printProgress"));
        if (!progress || seen.contains(progress->labelText()))
            return;
        seen.append(progress->labelText());
        if (progress->labelText() == QStringLiteral("Page %1 of 4").arg(cancelAt))
            progress->cancel();
    });
    // The timer starts only from the chooser's callback, with interval 0, so it fires on each pass
    // of the event loop.
    chooser.onChosen([&] { watcher->start(0); });

    QVERIFY(!PrintReport(*list, kHeading, chooser, &parent));
    QStringList expected;
    for (int page = 1; page <= cancelAt; ++page)
        expected.append(QStringLiteral("Page %1 of 4").arg(page));
    // For cancelAt 3 this must be pages 1, 2 and 3: the cancel takes effect before page 4 is
    // announced.
    QCOMPARE(seen, expected);
    // The whole folder is listed, so a temporary file left under another name would fail the case
    // as well.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
             existing ? QStringList{QStringLiteral("report.pdf")} : QStringList{});
    if (existing) {
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), older);
    }
    QCOMPARE(m_prompter->get().texts(), QStringList{});
}

void ReportPrintTest::unwritableFolderIsToldAndLeavesNothing()
{
    const FilePermissionsRespected asAnyone;
    const QString folder = m_dir->filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(folder));
    // Without the write right the folder can still be entered and listed, but no file can be
    // created in it, which gives EACCES.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    auto list = makeList(3);
    PdfPrinterChooser chooser(folder + QStringLiteral("/report.pdf"));
    QVERIFY(!PrintReport(*list, kHeading, chooser, nullptr));
    // Given back before the checks, because a failing check leaves the function at once, and files
    // in a locked folder could not be removed by cleanup().
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{});
    const QStringList texts = m_prompter->get().texts();
    QCOMPARE(texts.size(), 1);
    // The system's own wording is looked up, since it varies with platform and language.
    QVERIFY2(texts.first().contains(QString::fromLocal8Bit(std::strerror(EACCES))),
             qPrintable(texts.first()));
    QCOMPARE(m_prompter->get().prompts().first().caption, QStringLiteral("Vigilo"));
}

QTEST_MAIN(ReportPrintTest)
#include "ReportPrintTest.moc"
