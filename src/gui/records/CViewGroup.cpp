/*
 * Shows one group's users and starts the operations that add, edit, delete or move them. The
 * constructor takes the group once and derives the enabled buttons, the query and the count text
 * from it. Adding and editing put their mode into the process state before the user dialog is
 * constructed, and each operation is given the sink.
 */
#include "gui/records/CViewGroup.h"

#include "core/app/ProcessState.h"
#include "core/records/UserDialogRules.h"
#include "core/records/UserIds.h"
#include "core/records/UserRecords.h"
#include "core/tree/DialogMode.h"
#include "gui/records/ShiftGroupDialog.h"
#include "gui/records/UserDialog.h"
#include "gui/records/UserListSupport.h"
#include "gui/ui/ReportList.h"

#include <QLabel>
#include <QPushButton>

namespace
{

constexpr int kUnassignedGroup = 0;
constexpr int kGgmGroup = 1;

} // namespace

CViewGroup::CViewGroup(TreeCommandSink &sink, QWidget *parent)
    : UserListView(parent), m_sink(sink), m_source(CurrentGroupViewSource())
{
    setObjectName(QStringLiteral("groupsView"));
    m_list->setCheckBoxes(true);
    QPushButton *add = addButton(QStringLiteral("&Add User"), QStringLiteral("addUserButton"));
    QPushButton *edit = addButton(QStringLiteral("&Edit User"), QStringLiteral("editUserButton"));
    QPushButton *remove =
        addButton(QStringLiteral("&Delete User"), QStringLiteral("deleteUserButton"));
    QPushButton *shift =
        addButton(QStringLiteral("&Change Group"), QStringLiteral("changeGroupButton"));
    const bool ggm = m_source.group == kGgmGroup;
    add->setEnabled(!ggm);
    remove->setEnabled(!ggm);
    shift->setEnabled(!ggm);
    edit->setEnabled(m_source.group != kUnassignedGroup);
    connect(add, &QPushButton::clicked, this, &CViewGroup::onAddUser);
    connect(edit, &QPushButton::clicked, this, &CViewGroup::onEditUser);
    // Enter or a double click on a row edits that row's user.
    connect(m_list, &QAbstractItemView::activated, this, [this, edit](const QModelIndex &index) {
        // Activating a row does not go through the button, so its state is checked here; otherwise
        // the unassigned users could be edited this way. Column 0 holds the user ID.
        if (edit->isEnabled())
            editUser(m_list->text(index.row(), 0).toInt());
    });
    connect(remove, &QPushButton::clicked, this, &CViewGroup::onDeleteUser);
    connect(shift, &QPushButton::clicked, this, &CViewGroup::onChangeGroup);

    const int users = fill(GroupUserListQuery(m_source.group));
    m_count->setText(GroupUserCountText(m_source.heading, users));
}

void CViewGroup::onAddUser()
{
    processState().dialogMode = DialogMode::Add;
    // The empty ID stands for a new user. The parent is the window and not this view, so the
    // dialog does not depend on a view that a change may replace.
    UserDialog(m_sink, {}, window()).exec();
}

void CViewGroup::onEditUser()
{
    // Nothing happens unless SingleCheckedUser() yields an ID from the chosen rows.
    if (const std::optional<int> id = SingleCheckedUser(chosenUserIds(*m_list)))
        editUser(*id);
}

// Shared by the button and by row activation, so both choose the mode in the same way.
void CViewGroup::editUser(int id)
{
    processState().dialogMode =
        m_source.group == kGgmGroup ? UserDialogMode::ModifyGgm : DialogMode::Modify;
    UserDialog(m_sink, UserIdText(id), window()).exec();
}

void CViewGroup::onDeleteUser()
{
    DeleteUsers(chosenUserIds(*m_list), m_sink);
}

void CViewGroup::onChangeGroup()
{
    ShiftGroupDialog(m_sink, window()).exec();
}
