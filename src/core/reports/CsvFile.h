#pragma once

// Writes a report's rows as a comma-separated file (CsvLines.h): the header
// line, then one line per row from the first to the last. The file is
// written beside its final place and renamed into place only once every
// line is written, so a failure leaves neither a partial file nor a
// changed old one; the failure's system text (for example "Permission
// denied") goes to the person in a message box. No message on success.
// User-interface thread only.

#include "core/reports/CsvLines.h"

#include <QString>

class QFileDevice;
class ReportRows;

// True when the file was written whole.
bool SaveCsvFile(const QString &path, CsvReport report, const ReportRows &rows);
// The same lines written to a device that is open already (standard
// output, a pipe): no file to rename, so a failure may leave part of them.
bool WriteCsv(QFileDevice &device, CsvReport report, const ReportRows &rows);
