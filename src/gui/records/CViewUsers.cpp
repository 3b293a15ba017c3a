/*
 * Adds saving and printing to the list of users it inherits. The constructor fills the list once,
 * and both actions then work on that list without a new query. Where to save and which printer to
 * use are decided by two replaceable chooser objects that the view owns.
 */
#include "gui/records/CViewUsers.h"

#include "core/app/Clock.h"
#include "core/records/UserLists.h"
#include "core/reports/ExportLibrary.h"
#include "core/reports/PrintTexts.h"
#include "core/reports/ReportFileNames.h"
#include "gui/reports/DialogReportFileChooser.h"
#include "gui/reports/DialogReportPrinterChooser.h"
#include "gui/reports/ReportHeading.h"
#include "gui/reports/ReportPrint.h"
#include "gui/reports/SaveListAsCsv.h"

#include <QLabel>
#include <QPushButton>

CViewUsers::CViewUsers(QWidget *parent)
    : UserListView(parent), m_saveChooser(std::make_unique<DialogReportFileChooser>()),
      m_printerChooser(std::make_unique<DialogReportPrinterChooser>())
{
    setObjectName(QStringLiteral("usersView"));
    connect(addButton(QStringLiteral("&Save as file"), QStringLiteral("saveButton")),
            &QPushButton::clicked, this, &CViewUsers::save);
    QPushButton *print = addButton(QStringLiteral("&Print"), QStringLiteral("printButton"));
    connect(print, &QPushButton::clicked, this, &CViewUsers::print);
    addButton(QStringLiteral("&Import User"), QStringLiteral("importButton"))->hide();

    // The count text is made from the result of the fill, so the list and the label come from one
    // query.
    m_count->setText(AllUserCountText(fill(AllUserListQuery())));
}

// Defined here because the header only declares ReportFileChooser, and the unique_ptr needs the
// complete type to delete it.
CViewUsers::~CViewUsers() = default;

void CViewUsers::save()
{
    ProbeExportLibrary();
    SaveListAsCsv(*m_saveChooser, this, UserCsvFileName(localNow().date()), CsvReport::UserList,
                  *m_list);
}

// Takes ownership and destroys the former chooser; save() dereferences the pointer, so it must not
// be null.
void CViewUsers::setSaveChooser(std::unique_ptr<ReportFileChooser> chooser)
{
    m_saveChooser = std::move(chooser);
}

void CViewUsers::print()
{
    PrintReport(*m_list, {kUserListPrintTitle, std::nullopt}, *m_printerChooser, this);
}

void CViewUsers::setPrinterChooser(std::unique_ptr<ReportPrinterChooser> chooser)
{
    m_printerChooser = std::move(chooser);
}
