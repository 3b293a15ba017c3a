#include "gui/records/CViewUsers.h"

#include "core/records/UserLists.h"
#include "core/reports/PrintTexts.h"
#include "gui/reports/DialogReportPrinterChooser.h"
#include "gui/reports/ReportHeading.h"
#include "gui/reports/ReportPrint.h"

#include <QLabel>
#include <QPushButton>

CViewUsers::CViewUsers(QWidget *parent)
    : UserListView(parent), m_printerChooser(std::make_unique<DialogReportPrinterChooser>())
{
    setObjectName(QStringLiteral("usersView"));
    QPushButton *save = addButton(QStringLiteral("&Save as file"), QStringLiteral("saveButton"));
    save->setEnabled(false);
    save->setToolTip(QStringLiteral("Arrives with the user list export."));
    QPushButton *print = addButton(QStringLiteral("&Print"), QStringLiteral("printButton"));
    connect(print, &QPushButton::clicked, this, &CViewUsers::print);
    addButton(QStringLiteral("&Import User"), QStringLiteral("importButton"))->hide();

    m_count->setText(AllUserCountText(fill(AllUserListQuery())));
}

void CViewUsers::print()
{
    PrintReport(*m_list, {kUserListPrintTitle, std::nullopt}, *m_printerChooser, this);
}

void CViewUsers::setPrinterChooser(std::unique_ptr<ReportPrinterChooser> chooser)
{
    m_printerChooser = std::move(chooser);
}
