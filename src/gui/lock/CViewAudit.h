#pragma once

// The audit trail view of the right pane: the heading (the clicked tree
// node's label), a from and a to picker, each switchable to no date by its
// tick box, the "Search " button and the list of the lock's events. A
// search reads the whole log from the lock in one exchange
// (core/lock/AuditTrail.h) under a wait cursor and lists the records that
// pass the date filter. Each picker keeps the date-time last read from it
// while it shows no date. User-interface thread only.

#include "gui/ui/FormView.h"

#include <QDateTime>

class QCheckBox;
class QDateTimeEdit;
class ReportList;

class CViewAudit : public FormView
{
    Q_OBJECT
  public:
    explicit CViewAudit(QWidget *parent = nullptr);

    ReportList *list() const { return m_list; }
    void search();

  private:
    QDateTimeEdit *m_fromPicker;
    QDateTimeEdit *m_toPicker;
    QCheckBox *m_fromShown;
    QCheckBox *m_toShown;
    ReportList *m_list;
    QDateTime m_from;
    QDateTime m_to;
};
