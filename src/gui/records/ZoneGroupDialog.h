#pragma once

// "Add Group" on a lock: lists the groups that the clicked lock's zone does
// not hold yet, each with a check box, and places the checked ones in the
// zone with all their users (core/records/ZoneGroups.h). With nothing
// checked a message keeps the dialog open. User-interface thread only.

#include <QDialog>

#include <vector>

class ReportList;

class ZoneGroupDialog : public QDialog
{
    Q_OBJECT
  public:
    explicit ZoneGroupDialog(QWidget *parent = nullptr);

  private:
    void checkAll();
    void uncheckAll();
    std::vector<int> checkedGroups() const;
    void onOk();

    int m_zone;
    ReportList *m_list = nullptr;
};
