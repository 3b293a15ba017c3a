/*
 * Runs the print dialog on the caller's own printer object and reports whether it was accepted.
 */
#include "gui/reports/DialogReportPrinterChooser.h"

#include <QPrintDialog>

bool DialogReportPrinterChooser::choosePrinter(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("reportPrintDialog"));
    // The print loop draws every page of the report, so a chosen range would have no effect.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}
