#pragma once

// How a view asks where to save a report: the program shows the platform's
// save dialog (DialogReportFileChooser), tests answer with a path of their
// own. User-interface thread only.

#include <QString>

#include <optional>

class QWidget;

class ReportFileChooser
{
  public:
    virtual ~ReportFileChooser() = default;
    // The path the person confirmed for a file offered as defaultName, or
    // nothing when they cancelled.
    virtual std::optional<QString> chooseSavePath(QWidget *parent, const QString &defaultName) = 0;
};
