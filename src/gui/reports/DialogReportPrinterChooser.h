#pragma once

// The platform's print dialog for a report: page ranges, the current page
// and the selection are not offered; printing to a PDF file stays, since a
// desk without a printer has no other way to paper. Copies and collation
// are the printer's. User-interface thread only.

#include "gui/reports/ReportPrinterChooser.h"

class DialogReportPrinterChooser : public ReportPrinterChooser
{
  public:
    bool choosePrinter(QPrinter &printer, QWidget *parent) override;
};
