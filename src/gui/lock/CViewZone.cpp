/*
 * Shows one zone's settings as a form of drop-down lists and stores each change as it is made,
 * with no separate save step. The constructor reads the record once, builds one row per entry of
 * ZoneSettingLists() and connects it to StoreZoneSetting().
 */
#include "gui/lock/CViewZone.h"

#include "core/app/ProcessState.h"
#include "core/lock/ZoneSettings.h"
#include "core/records/LockRecords.h"
#include "core/tree/TreeLabels.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace
{

const QColor kBackground(250, 250, 250);

} // namespace

// The zone number is parsed from the clicked node's label and kept, so later stores go to this
// zone whatever is clicked next.
CViewZone::CViewZone(QWidget *parent)
    : FormView(parent), m_zoneId(LockNumberOf(processState().tree.clicked.self))
{
    setObjectName(QStringLiteral("zoneView"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    setAutoFillBackground(true);

    const ZoneSettingsRecord zone = ReadZoneSettings(m_zoneId);
    auto *form = new QWidget(this);
    auto *heading = new QLabel(TableNodeLabel(m_zoneId, zone.name, kLockIdTextLength), form);
    heading->setObjectName(QStringLiteral("zoneHeading"));
    auto *frame = new QGroupBox(form);
    frame->setObjectName(QStringLiteral("zoneFrame"));
    auto *rows = new QFormLayout(frame);
    for (const ZoneSettingList &setting : ZoneSettingLists()) {
        auto *list = new QComboBox(frame);
        list->setObjectName(QString::fromLatin1(setting.column) + QStringLiteral("List"));
        list->addItems(setting.items);
        // A stored code outside the list leaves the list without selection.
        const int code = zone.codes[static_cast<std::size_t>(setting.setting)];
        // The code is a position in the list: with four items, 3 selects the last and 4 gives -1.
        list->setCurrentIndex(code < list->count() ? code : -1);
        // Connected after the stored code is selected, so filling the form does not write it back.
        // `which` is copied because the lambda outlives the loop.
        connect(list, &QComboBox::currentIndexChanged, this,
                [this, which = setting.setting](int position) {
                    // The position is stored as the code, so reordering a list's items would
                    // change the meaning of stored records.
                    StoreZoneSetting(which, position, m_zoneId);
                });
        rows->addRow(setting.label, list);
    }
    auto *formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addWidget(heading);
    formLayout->addWidget(frame);
    setForm(form, frame);
}
