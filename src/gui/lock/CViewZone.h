#pragma once

// The lock settings view of the right pane: the heading "[%04d]  name" of
// the lock (zone) of the clicked tree node and its six settings, one list
// each. Choosing an item stores that one setting in the zone's row at once
// (core/lock/ZoneSettings.h); nothing is sent to the lock, and the outcome
// is not reported. A node whose number reads as 0 shows zone 0, which no
// lock has: its lists stand at their first items and a change updates no
// row. User-interface thread only.

#include "gui/ui/FormView.h"

class CViewZone : public FormView
{
    Q_OBJECT
  public:
    explicit CViewZone(QWidget *parent = nullptr);

  private:
    int m_zoneId = 0;
};
