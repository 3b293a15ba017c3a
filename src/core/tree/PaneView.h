#pragma once

// The form views that the tree and its commands put in the main frame's
// right pane, one per view switch of the frame.

enum class PaneView {
    Unchanged, // the right pane keeps its view
    Facility,
    Holidays,
    Groups,
    Users,
    Zone,
    AuditTrail,
    ScheduleGroups,
    ScheduleZone,
};
