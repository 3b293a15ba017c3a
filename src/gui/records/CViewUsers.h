#pragma once

// The all-users view: every user whose group has a tGroup row, with its
// group, in a list with full-row selection and no tick boxes, and the
// number of users listed. "&Save as file" saves the listed users as a
// comma-separated file (an installed export library is loaded and unloaded
// again but not called, since its export is the audit trail's) and
// "&Print" puts them on paper; the import button is made hidden and never
// shown. User-interface thread only.

#include "gui/records/UserListView.h"
#include "gui/reports/ReportPrinterChooser.h"

#include <memory>

class ReportFileChooser;

class CViewUsers : public UserListView
{
    Q_OBJECT
  public:
    explicit CViewUsers(QWidget *parent = nullptr);
    ~CViewUsers() override;

    void save();
    // Tests choose the file without the save dialog.
    void setSaveChooser(std::unique_ptr<ReportFileChooser> chooser);
    // The listed users on paper under "User Information".
    void print();
    // Tests choose the printer without the print dialog.
    void setPrinterChooser(std::unique_ptr<ReportPrinterChooser> chooser);

  private:
    std::unique_ptr<ReportFileChooser> m_saveChooser;
    std::unique_ptr<ReportPrinterChooser> m_printerChooser;
};
