#pragma once

// The all-users view: every user whose group has a tGroup row, with its
// group, in a list with full-row selection and no tick boxes, and the
// number of users listed. "&Save as file" saves the listed users as a
// comma-separated file; an installed export library is loaded and unloaded
// again but not called, since its export is the audit trail's. Printing
// comes with the user list reports; the import button is made hidden and
// never shown. User-interface thread only.

#include "gui/records/UserListView.h"

#include <memory>

class ReportFileChooser;

class CViewUsers : public UserListView
{
    Q_OBJECT
  public:
    explicit CViewUsers(QWidget *parent = nullptr);
    // With the seam that asks where "&Save as file" writes the file.
    explicit CViewUsers(std::unique_ptr<ReportFileChooser> saveChooser, QWidget *parent = nullptr);
    ~CViewUsers() override;

    void save();

  private:
    std::unique_ptr<ReportFileChooser> m_saveChooser;
};
