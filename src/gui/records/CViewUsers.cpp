#include "gui/records/CViewUsers.h"

#include "core/records/UserLists.h"

#include <QLabel>
#include <QPushButton>

CViewUsers::CViewUsers(QWidget *parent) : UserListView(parent)
{
    setObjectName(QStringLiteral("usersView"));
    QPushButton *save = addButton(QStringLiteral("&Save as file"), QStringLiteral("saveButton"));
    save->setEnabled(false);
    save->setToolTip(QStringLiteral("Arrives with the user list export."));
    QPushButton *print = addButton(QStringLiteral("&Print"), QStringLiteral("printButton"));
    print->setEnabled(false);
    print->setToolTip(QStringLiteral("Arrives with the user list printing."));
    addButton(QStringLiteral("&Import User"), QStringLiteral("importButton"))->hide();

    m_count->setText(AllUserCountText(fill(AllUserListQuery())));
}
