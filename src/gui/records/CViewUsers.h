#pragma once

// The all-users view: every user whose group has a tGroup row, with its
// group, in a list with full-row selection and no tick boxes, and the
// number of users listed, and "&Print" puts the listed rows on paper.
// Saving the list as a file comes with the user list export; the import
// button is made hidden and never shown. User-interface thread only.

#include "gui/records/UserListView.h"
#include "gui/reports/ReportPrinterChooser.h"

#include <memory>

class CViewUsers : public UserListView
{
    Q_OBJECT
  public:
    explicit CViewUsers(QWidget *parent = nullptr);

    // The listed users on paper under "User Information".
    void print();
    // Tests choose the printer without the print dialog.
    void setPrinterChooser(std::unique_ptr<ReportPrinterChooser> chooser);

  private:
    std::unique_ptr<ReportPrinterChooser> m_printerChooser;
};
