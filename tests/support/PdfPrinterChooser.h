#pragma once

// A printer chooser that answers like a person choosing "Print to File
// (PDF)" in the print dialog: a PDF file at the given path, in the given
// orientation. Counts how often it was asked.

#include "gui/reports/ReportPrinterChooser.h"

#include <QPrinter>
#include <QString>

#include <functional>

class PdfPrinterChooser : public ReportPrinterChooser
{
  public:
    explicit PdfPrinterChooser(QString path,
                               QPageLayout::Orientation orientation = QPageLayout::Portrait)
        : m_path(std::move(path)), m_orientation(orientation)
    {
    }

    bool choosePrinter(QPrinter &printer, QWidget *) override
    {
        ++m_asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(m_orientation);
        printer.setResolution(300);
        if (m_chosen)
            m_chosen();
        return true;
    }

    int asked() const { return m_asked; }
    // Runs once the printer is chosen, before the first page.
    void onChosen(std::function<void()> chosen) { m_chosen = std::move(chosen); }

  private:
    QString m_path;
    QPageLayout::Orientation m_orientation;
    std::function<void()> m_chosen;
    int m_asked = 0;
};
