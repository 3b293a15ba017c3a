#pragma once

// How a report's Print button asks for the printer: the program shows the
// platform's print dialog (DialogReportPrinterChooser), tests set the
// printer up themselves (a PDF file, an orientation). User-interface
// thread only.

class QPrinter;
class QWidget;

class ReportPrinterChooser
{
  public:
    virtual ~ReportPrinterChooser() = default;
    // Sets printer up for the print; false when the user cancelled.
    virtual bool choosePrinter(QPrinter &printer, QWidget *parent) = 0;
};
