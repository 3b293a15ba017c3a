#pragma once

// The built-in save of a view's report: offers defaultName through the
// chooser and, when the person confirms a path, writes the list's rows there
// as the report's comma-separated file (core/reports/CsvFile.h).
// User-interface thread only.

#include "core/reports/CsvLines.h"

#include <QString>

class QWidget;
class ReportFileChooser;
class ReportList;

void SaveListAsCsv(ReportFileChooser &chooser, QWidget *parent, const QString &defaultName,
                   CsvReport report, const ReportList &list);
