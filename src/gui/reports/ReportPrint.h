#pragma once

// Printing a report list (the audit trail, the user list): nothing for an
// empty list; otherwise the printer is chosen, then every page is drawn
// with progress ("Page n of m") and a Cancel between pages. A print to a
// PDF file goes through a temporary file beside it that takes the file's
// place only when every page was written, so a cancelled or failed print
// leaves no partial file and an existing one untouched; a failure is told
// with the system's text. User-interface thread only.

class QWidget;
class ReportList;
class ReportPrinterChooser;
struct ReportHeading;

// True when every page went to the printer.
bool PrintReport(const ReportList &list, const ReportHeading &heading,
                 ReportPrinterChooser &chooser, QWidget *parent);
