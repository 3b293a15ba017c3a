/*
 * Translates each PaneView value into one call on the frame and each TreeDialog value into a
 * dialog that lives only for its exec() call. Several dialogs also receive this sink by reference,
 * so it must stay alive until they close, as must the frame, which the sink does not own.
 */
#include "gui/tree/FrameTreeSink.h"

#include "gui/app/CMainFrame.h"
#include "gui/app/FacilityDialog.h"
#include "gui/lock/LockManagementDialog.h"
#include "gui/records/GroupDialog.h"
#include "gui/records/HolidayDialog.h"
#include "gui/records/LockDialog.h"
#include "gui/records/UserDialog.h"
#include "gui/records/ZoneGroupDialog.h"
#include "gui/schedule/ScheduleDialog.h"

void FrameTreeSink::showView(PaneView view)
{
    // There is no default branch, so a compiler that checks enum switches can report a newly added
    // value that is not handled here.
    switch (view) {
    case PaneView::Unchanged:
        break;
    case PaneView::Facility:
        m_frame.ShowFacilityView();
        break;
    case PaneView::Holidays:
        m_frame.ShowHolidaysView();
        break;
    case PaneView::Groups:
        m_frame.ShowGroupsView();
        break;
    case PaneView::Users:
        m_frame.ShowUsersView();
        break;
    case PaneView::Zone:
        m_frame.ShowZoneView();
        break;
    case PaneView::AuditTrail:
        m_frame.ShowAuditTrailView();
        break;
    case PaneView::ScheduleGroups:
        m_frame.ShowScheduleGroupsView();
        break;
    case PaneView::ScheduleZone:
        m_frame.ShowScheduleZoneView();
        break;
    }
}

// Returns only after the dialog has closed. The result of exec() is dropped, so the caller cannot
// tell OK from Cancel.
void FrameTreeSink::openDialog(TreeDialog dialog)
{
    switch (dialog) {
    case TreeDialog::Facility:
        FacilityDialog(&m_frame).exec();
        break;
    case TreeDialog::Group:
        GroupDialog(*this, &m_frame).exec();
        break;
    case TreeDialog::Lock:
        LockDialog(*this, &m_frame).exec();
        break;
    case TreeDialog::ZoneGroup:
        ZoneGroupDialog(&m_frame).exec();
        break;
    case TreeDialog::Holiday:
        HolidayDialog(*this, &m_frame).exec();
        break;
    case TreeDialog::User:
        UserDialog(*this, {}, &m_frame).exec();
        break;
    case TreeDialog::Schedule:
        ScheduleDialog(*this, {}, &m_frame).exec();
        break;
    case TreeDialog::LockManagement:
        LockManagementDialog(&m_frame).exec();
        break;
    }
}
