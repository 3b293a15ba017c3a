/*
 * Asks the chooser for a path and writes the list only when one comes back, so cancelling writes
 * nothing.
 */
#include "gui/reports/SaveListAsCsv.h"

#include "core/reports/CsvFile.h"
#include "gui/reports/ReportFileChooser.h"
#include "gui/ui/ReportList.h"

void SaveListAsCsv(ReportFileChooser &chooser, QWidget *parent, const QString &defaultName,
                   CsvReport report, const ReportList &list)
{
    if (const std::optional<QString> path = chooser.chooseSavePath(parent, defaultName))
        SaveCsvFile(*path, report, list);
}
