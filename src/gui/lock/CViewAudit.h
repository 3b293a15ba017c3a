#pragma once

// The audit trail view of the right pane: the heading (the clicked tree
// node's label), a from and a to picker, each switchable to no date by its
// tick box, the "Search ", "Save" and "Print" buttons and the list of the
// lock's events. A search reads the whole log from the lock in one exchange
// (core/lock/AuditTrail.h) under a wait cursor and lists the records that
// pass the date filter. Each picker keeps the date-time last read from it
// while it shows no date. "Save" hands the list to the export library
// when one is installed, and otherwise saves the listed rows as a
// comma-separated file. User-interface thread only.

#include "gui/reports/ReportPrinterChooser.h"
#include "gui/ui/FormView.h"

#include <QDateTime>

#include <memory>

class QCheckBox;
class QDateTimeEdit;
class ReportFileChooser;
class ReportList;

class CViewAudit : public FormView
{
    Q_OBJECT
  public:
    explicit CViewAudit(QWidget *parent = nullptr);
    ~CViewAudit() override;

    ReportList *list() const { return m_list; }
    void search();
    void save();
    // Tests choose the file without the save dialog.
    void setSaveChooser(std::unique_ptr<ReportFileChooser> chooser);
    // The listed rows on paper, under the lock's name and the pickers' period.
    void print();
    // Tests choose the printer without the print dialog.
    void setPrinterChooser(std::unique_ptr<ReportPrinterChooser> chooser);

  private:
    QDateTimeEdit *m_fromPicker;
    QDateTimeEdit *m_toPicker;
    QCheckBox *m_fromShown;
    QCheckBox *m_toShown;
    ReportList *m_list;
    QDateTime m_from;
    QDateTime m_to;
    QString m_lockName; // from the lock's tree label, taken at set-up
    std::unique_ptr<ReportFileChooser> m_saveChooser;
    std::unique_ptr<ReportPrinterChooser> m_printerChooser;
};
