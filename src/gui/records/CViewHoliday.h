#pragma once

// The holidays view of the right pane: every holiday by name with its start
// and end as MM/DD, rows ticked for the actions (the highlighted rows when
// none is ticked); "All Select" and "All Cancel" tick and untick every row;
// "&Add Holiday" and "&Edit Holiday" open the holiday dialog (Add, and
// Modify for the one chosen holiday); "&Delete Holiday" deletes the chosen
// holidays once the question naming them is answered Yes. The
// view is built afresh each time the main frame shows it; the dialog and the
// delete show it anew through the sink after a change, which deletes this
// view, so its handlers touch nothing of it after that. User-interface
// thread only.

#include "gui/ui/FormView.h"

class ReportList;
class TreeCommandSink;

class CViewHoliday : public FormView
{
    Q_OBJECT
  public:
    explicit CViewHoliday(TreeCommandSink &sink, QWidget *parent = nullptr);

  private:
    QStringList chosenNames() const;
    void openDialog(int mode, const QString &name);
    void onEdit();
    void onDelete();

    TreeCommandSink &m_sink;
    ReportList *m_list = nullptr;
};
