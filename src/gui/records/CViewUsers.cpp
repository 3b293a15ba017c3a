#include "gui/records/CViewUsers.h"

#include "core/app/Clock.h"
#include "core/records/UserLists.h"
#include "core/reports/ExportLibrary.h"
#include "core/reports/ReportFileNames.h"
#include "gui/reports/DialogReportFileChooser.h"
#include "gui/reports/SaveListAsCsv.h"

#include <QLabel>
#include <QPushButton>

CViewUsers::CViewUsers(QWidget *parent)
    : CViewUsers(std::make_unique<DialogReportFileChooser>(), parent)
{
}

CViewUsers::CViewUsers(std::unique_ptr<ReportFileChooser> saveChooser, QWidget *parent)
    : UserListView(parent), m_saveChooser(std::move(saveChooser))
{
    setObjectName(QStringLiteral("usersView"));
    connect(addButton(QStringLiteral("&Save as file"), QStringLiteral("saveButton")),
            &QPushButton::clicked, this, &CViewUsers::save);
    QPushButton *print = addButton(QStringLiteral("&Print"), QStringLiteral("printButton"));
    print->setEnabled(false);
    print->setToolTip(QStringLiteral("Arrives with the user list printing."));
    addButton(QStringLiteral("&Import User"), QStringLiteral("importButton"))->hide();

    m_count->setText(AllUserCountText(fill(AllUserListQuery())));
}

CViewUsers::~CViewUsers() = default;

void CViewUsers::save()
{
    ProbeExportLibrary();
    SaveListAsCsv(*m_saveChooser, this, UserCsvFileName(localNow().date()), CsvReport::UserList,
                  *m_list);
}
