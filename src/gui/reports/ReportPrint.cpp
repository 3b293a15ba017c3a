#include "gui/reports/ReportPrint.h"

#include "core/app/Clock.h"
#include "core/app/Prompter.h"
#include "core/reports/PrintTexts.h"
#include "gui/reports/ReportHeading.h"
#include "gui/reports/ReportPages.h"
#include "gui/reports/ReportPrinterChooser.h"
#include "gui/ui/ReportList.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProgressDialog>
#include <QSaveFile>

namespace
{

// Draws every page, the progress shown and the person's Cancel read
// between pages. False when cancelled or when the device refused a page.
bool drawPages(QPainter &painter, QPagedPaintDevice &device, const ReportList &list,
               const ReportHeading &heading, QWidget *parent)
{
    ReportPages pages(painter, list, heading, PrintTimeText(localNow()));
    const int count = pages.plan().pages;

    // Modal and shown from the start: while pages go out, the events
    // processed for Cancel must not reach the view that owns the list.
    QProgressDialog progress(parent);
    progress.setObjectName(QStringLiteral("printProgress"));
    progress.setWindowTitle(kAppCaption);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoReset(false);
    progress.setRange(0, count);
    progress.setValue(0);
    progress.show();
    for (int page = 1; page <= count; ++page) {
        progress.setLabelText(PageProgressText(page, count));
        progress.setValue(page - 1);
        QCoreApplication::processEvents();
        if (progress.wasCanceled())
            return false;
        if (page > 1 && !device.newPage())
            return false;
        pages.drawPage(page);
    }
    return true;
}

// A PDF file is written beside its place and renamed into it once whole.
bool printToPdfFile(const QPrinter &printer, const ReportList &list, const ReportHeading &heading,
                    QWidget *parent)
{
    QSaveFile file(printer.outputFileName());
    if (!file.open(QIODevice::WriteOnly)) {
        showMessage(file.errorString());
        return false;
    }
    QPdfWriter writer(&file);
    writer.setTitle(kPrintDocumentName);
    writer.setCreator(QCoreApplication::applicationName());
    writer.setPdfVersion(printer.pdfVersion());
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    QPainter painter;
    if (!painter.begin(&writer)) {
        showMessage(file.errorString());
        return false;
    }
    const bool done = drawPages(painter, writer, list, heading, parent);
    painter.end();
    if (!done)
        return false; // the temporary file goes with QSaveFile
    if (!file.commit()) {
        showMessage(file.errorString());
        return false;
    }
    return true;
}

} // namespace

bool PrintReport(const ReportList &list, const ReportHeading &heading,
                 ReportPrinterChooser &chooser, QWidget *parent)
{
    if (list.itemCount() == 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(kPrintDocumentName);
    if (!chooser.choosePrinter(printer, parent))
        return false;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return printToPdfFile(printer, list, heading, parent);

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const bool done = drawPages(painter, printer, list, heading, parent);
    if (!done)
        printer.abort();
    if (painter.isActive())
        painter.end();
    return done;
}
