#pragma once

// The schedule dialog: a schedule's type, day code and time window, from a
// start to an end time in "HH:mm". The mode is the process-wide dialog mode
// when the dialog is made (core/schedule/ScheduleModes.h); the zone is the
// lock above the clicked tree node, everything else the caller hands over.
// Add Schedule offers the types the zone allows; the user modes work on one
// user's schedules. OK saves through core/schedule/ScheduleSaving.h, which
// shows the schedule view anew after a success, and closes unless a message
// keeps the dialog open; Cancel closes without writing. The sink replaces
// the right pane while the dialog is open, so the dialog must not be a child
// of the pane's view. User-interface thread only.

#include "core/schedule/ScheduleSaving.h"

#include <QDialog>

class QComboBox;
class QTimeEdit;
class TreeCommandSink;

class ScheduleDialog : public QDialog
{
    Q_OBJECT
  public:
    ScheduleDialog(TreeCommandSink &sink, const ScheduleTarget &target, QWidget *parent = nullptr);

  private:
    QTimeEdit *addTimeEdit(const QString &objectName, const QString &window, int half);
    void onOk();

    TreeCommandSink &m_sink;
    int m_mode = 0;
    ScheduleTarget m_target;
    QComboBox *m_type = nullptr;
    QComboBox *m_day = nullptr;
    QTimeEdit *m_start = nullptr;
    QTimeEdit *m_end = nullptr;
};
