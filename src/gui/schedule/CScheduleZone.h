#pragma once

// The zone schedule view of the right pane: the schedules of the lock above
// the clicked "Schedules" node, a zone schedule once per type and day code
// and every user schedule. Right-clicking a zone schedule offers "&Edit
// Schedule", "Add &Schedule" and "&Remove Schedule", anywhere else "Add
// &Schedule"; they open the schedule dialog in Modify, Add and Delete
// Schedule. Built afresh each time the main frame shows it. User-interface
// thread only.

#include "gui/schedule/ScheduleListView.h"

class CScheduleZone : public ScheduleListView
{
    Q_OBJECT
  public:
    explicit CScheduleZone(TreeCommandSink &sink, QWidget *parent = nullptr);

    void runCommand(Command command) override;

  private:
    QList<Command> menuFor(int row, QList<Command> &disabled) override;
};
