/*
 * Offers the groups missing from a zone as a list with check boxes and, on OK, hands the checked
 * numbers to the placing routine. The zone is read once from the clicked tree node at construction
 * and serves both the fill and the save, so a later change of the clicked node does not redirect
 * the save. The two buttons under the list only change check marks; nothing is stored before OK.
 */
#include "gui/records/ZoneGroupDialog.h"

#include "core/app/ProcessState.h"
#include "core/records/ZoneGroups.h"
#include "core/tree/TreeLabels.h"
#include "gui/ui/OkCancelButtons.h"
#include "gui/ui/ReportList.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ZoneGroupDialog::ZoneGroupDialog(QWidget *parent)
    : QDialog(parent), m_zone(LockNumberOf(processState().tree.clicked.self))
{
    setObjectName(QStringLiteral("zoneGroupDialog"));
    setWindowTitle(QStringLiteral("Add Group"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *frame = new QGroupBox(QStringLiteral("Add Group"), this);
    frame->setObjectName(QStringLiteral("zoneGroupFrame"));
    m_list = new ReportList(frame);
    m_list->setObjectName(QStringLiteral("groupList"));
    m_list->setCheckBoxes(true);
    m_list->setFullRowSelect(true);
    m_list->insertColumn(0, QStringLiteral("Group"), 60);
    m_list->insertColumn(1, QStringLiteral("Name"), 150);
    m_list->setMinimumSize(240, 160);
    auto *selectAll = new QPushButton(QStringLiteral("All Select"), frame);
    selectAll->setObjectName(QStringLiteral("selectAllButton"));
    auto *cancelAll = new QPushButton(QStringLiteral("All Cancel"), frame);
    cancelAll->setObjectName(QStringLiteral("cancelAllButton"));
    connect(selectAll, &QPushButton::clicked, this, &ZoneGroupDialog::checkAll);
    connect(cancelAll, &QPushButton::clicked, this, &ZoneGroupDialog::uncheckAll);

    auto *ticks = new QHBoxLayout;
    ticks->addWidget(selectAll);
    ticks->addWidget(cancelAll);
    ticks->addStretch();
    auto *inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(m_list);
    inFrame->addLayout(ticks);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(makeOkCancelButtons(this, &ZoneGroupDialog::onOk));

    // Column 0 has to receive the group number, because checkedGroups parses it back from that
    // text.
    FillUnplacedGroups(*m_list, m_zone);
}

void ZoneGroupDialog::checkAll()
{
    m_list->setAllChecked(true);
}

void ZoneGroupDialog::uncheckAll()
{
    m_list->setAllChecked(false);
}

std::vector<int> ZoneGroupDialog::checkedGroups() const
{
    std::vector<int> groups;
    // Goes by the check marks alone, not by highlighted rows; with none checked the result is
    // empty.
    for (int row = 0; row < m_list->itemCount(); ++row)
        if (m_list->isChecked(row))
            groups.push_back(m_list->text(row, 0).toInt());
    return groups;
}

void ZoneGroupDialog::onOk()
{
    // Only Invalid keeps the dialog open, with its check marks as they were; every other outcome
    // closes it.
    if (PlaceGroupsInZone(m_zone, checkedGroups()) != SaveOutcome::Invalid)
        accept();
}
