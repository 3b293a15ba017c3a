/*
 * Checks a printed page of a report list in two ways: the lines by counting dark pixels on an
 * image, the texts by reading them back from a PDF. Both use a list of 120 rows whose cells name
 * their own row and column, so a wrong row can be told by its text. The PDF test runs the external
 * program pdftotext and fails without it.
 */
#include "gui/ui/ReportList.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <numeric>

namespace
{

const QList<int> kWidths{100, 50, 50, 100, 100, 200};

// Six columns C0..C5 with the widths above; cell texts "r<row>c<column>".
std::unique_ptr<ReportList> makeList(int rows)
{
    auto list = std::make_unique<ReportList>();
    for (int column = 0; column < kWidths.size(); ++column)
        list->insertColumn(column, QStringLiteral("C%1").arg(column), kWidths[column],
                           column == 1 ? Qt::AlignHCenter : Qt::AlignLeft);
    for (int row = 0; row < rows; ++row) {
        QStringList texts;
        for (int column = 0; column < kWidths.size(); ++column)
            texts.append(QStringLiteral("r%1c%2").arg(row).arg(column));
        list->insertRow(row, texts);
    }
    return list;
}

// Dark pixels in column x from y0 to y1.
int darkPixels(const QImage &image, int x, int y0, int y1)
{
    int count = 0;
    // Both ends are included, and the range is cut to the image.
    for (int y = std::max(y0, 0); y <= std::min(y1, image.height() - 1); ++y)
        count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return count;
}

} // namespace

class ReportListPrintTest : public QObject
{
    Q_OBJECT

  private slots:
    void pageGeometry_data();
    void pageGeometry();
    void pdfPageHoldsItsRows();
};

void ReportListPrintTest::pageGeometry_data()
{
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("rows");
    // Of 120 rows at 50 a page, the page from row 100 has 20 left, and the one from row 120 has
    // none.
    QTest::newRow("last page") << 100 << 20;
    QTest::newRow("full page") << 0 << 50;
    QTest::newRow("one row") << 119 << 1;
    QTest::newRow("past the end") << 120 << 0;
}

void ReportListPrintTest::pageGeometry()
{
    QFETCH(int, firstRow);
    QFETCH(int, rows);
    const int W = 1200, H = 1200, M = 60, N = 6, L = 50;
    // The top margin T is 100, which leaves a row height h of (1200 - 200) / 50 = 20.
    const int T = H / 12;
    const int h = (H - 2 * T) / L;
    // The widths add up to 600 and are stretched over 1080 pixels, so the first column ends at 100
    // * 1080 / 600 + 60 = 240.
    const int x1 =
        kWidths[0] * (W - 2 * M) / std::accumulate(kWidths.begin(), kWidths.end(), 0) + M;
    const int xN = W - M;
    // The header takes two row heights: 20 rows end at 100 + 22 * 20 = 540, and no rows at the
    // lower header line, 140.
    const int bottom = T + (rows + 2) * h;

    auto list = makeList(120);
    QImage page(W, H, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // An unusual pen, so that a printing routine that leaves its own pen behind is noticed.
    const QPen callersPen(Qt::red, 7);
    painter.setPen(callersPen);
    QCOMPARE(list->PrintPageRows(painter, W, H, M, N, L, firstRow), rows);
    QCOMPARE(painter.pen(), callersPen);
    painter.end();

    // Header lines: solid, three pixels thick, across the table.
    for (const int y : {T + h, T + 2 * h}) {
        QCOMPARE(darkPixels(page, M + 5, y - 3, y + 3), 3);
        QCOMPARE(darkPixels(page, xN - 5, y - 3, y + 3), 3);
        QCOMPARE(darkPixels(page, M - 3, y - 3, y + 3), 0);
    }
    // Left edge, first column boundary and right border run from the header
    // down to the bottom of the last drawn row and no further.
    for (const int x : {M, x1, xN}) {
        // Asks for some dark pixels only, so a vertical line need not be unbroken.
        QVERIFY2(darkPixels(page, x, T + h + 3, T + 2 * h - 3) > 0, qPrintable(QString::number(x)));
        if (rows > 0)
            QVERIFY(darkPixels(page, x, bottom - h + 3, bottom - 3) > 0);
        QCOMPARE(darkPixels(page, x, bottom + 2, H - 1), 0);
        QCOMPARE(darkPixels(page, x, 0, T + h - 3), 0);
    }
    QCOMPARE(darkPixels(page, x1 - 4, T + 2 * h + 3, T + 3 * h - 3), 0); // no line beside x1
}

void ReportListPrintTest::pdfPageHoldsItsRows()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    auto list = makeList(120);
    {
        // The block ends the painter and then the writer, which completes the file before
        // pdftotext reads it.
        QPdfWriter writer(path);
        writer.setResolution(300);
        QPainter painter(&writer);
        const int W = writer.width();
        QCOMPARE(list->PrintPageRows(painter, W, writer.height(), W / 20, 6, 50, 100), 20);
    }

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Also false when the program could not be started.
    QVERIFY(pdftotext.waitForFinished(30000));
    QCOMPARE(pdftotext.exitCode(), 0);
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());

    for (int column = 0; column < 6; ++column)
        QVERIFY(text.contains(QStringLiteral("C%1").arg(column)));
    for (int row = 100; row < 120; ++row)
        for (int column = 0; column < 6; ++column)
            QVERIFY2(text.contains(QStringLiteral("r%1c%2").arg(row).arg(column)),
                     qPrintable(QStringLiteral("r%1c%2").arg(row).arg(column)));
    QVERIFY(!text.contains(QStringLiteral("r99c")));
    // The exact count of 120 cells rules out rows printed twice and rows from other pages.
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\br\\d+c\\d\\b"))), 20 * 6);
}

QTEST_MAIN(ReportListPrintTest)
#include "ReportListPrintTest.moc"
