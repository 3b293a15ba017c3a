#pragma once

// The platform's save dialog for the reports: text files (*.csv, *.txt),
// the offered name in the current folder, "csv" added to a name without
// suffix, and a question before an existing file is replaced.
// User-interface thread only.

#include "gui/reports/ReportFileChooser.h"

class QFileDialog;

class DialogReportFileChooser : public ReportFileChooser
{
  public:
    std::optional<QString> chooseSavePath(QWidget *parent, const QString &defaultName) override;

    // Sets dialog up as the reports' save dialog offering defaultName.
    static void setUp(QFileDialog &dialog, const QString &defaultName);
};
