#pragma once

// The group schedule view of the right pane: the members of the clicked
// group in the lock above it, with their schedules, under the group node's
// label. Its menu (core/schedule/ScheduleListings.h) opens the schedule
// dialog in the user modes for the right-clicked member; groups 1 to 3 and
// zones on Basic schedules have none. Built afresh each time the main frame
// shows it. User-interface thread only.

#include "gui/schedule/ScheduleListView.h"

class CScheduleGroup : public ScheduleListView
{
    Q_OBJECT
  public:
    explicit CScheduleGroup(TreeCommandSink &sink, QWidget *parent = nullptr);

    void runCommand(Command command) override;

  private:
    QList<Command> menuFor(int row, QList<Command> &disabled) override;

    int m_group = 0;
};
