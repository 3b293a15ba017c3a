/*
 * Shows the users of one group beside a list of target groups and moves the chosen users on OK.
 * The source group is worked out once in the constructor, where it decides the heading and the
 * listed users; onOk() passes on just the user IDs and the target. The OK button follows the index
 * of the target list, so that onOk() has an item text to read the group number from.
 */
#include "gui/records/ShiftGroupDialog.h"

#include "core/db/ListHelpers.h"
#include "core/records/UserLists.h"
#include "core/records/UserRecords.h"
#include "gui/records/ComboBoxSink.h"
#include "gui/records/UserListSupport.h"
#include "gui/ui/OkCancelButtons.h"
#include "gui/ui/ReportList.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace
{

// A button with the action role neither accepts nor rejects the dialog, so a click on it leaves
// the dialog open.
QPushButton *actionButton(QDialogButtonBox *box, const QString &text, const QString &objectName)
{
    QPushButton *push = box->addButton(text, QDialogButtonBox::ActionRole);
    push->setObjectName(objectName);
    return push;
}

// The integer value of the first two characters ("04  Staff").
int targetGroup(const QComboBox &list)
{
    // "04  Staff" is cut to "04" and gives 4. A text without a leading number, the empty one
    // included, gives 0.
    return std::atoi(list.currentText().left(2).toUtf8().constData());
}

} // namespace

ShiftGroupDialog::ShiftGroupDialog(TreeCommandSink &sink, QWidget *parent)
    : QDialog(parent), m_sink(sink), m_target(new QComboBox(this)), m_users(new ReportList(this))
{
    setObjectName(QStringLiteral("shiftGroupDialog"));
    setWindowTitle(QStringLiteral("Shift Group"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const GroupViewSource source = CurrentShiftSource();

    auto *sourceLabel = new QLabel(source.heading, this);
    sourceLabel->setObjectName(QStringLiteral("sourceLabel"));
    m_target->setObjectName(QStringLiteral("targetGroupCombo"));
    ComboBoxSink targets(*m_target);
    // targetGroup() reads the number back from these item texts, so it must stay in their first
    // two characters.
    FillIdNameCombo(targets, ShiftTargetGroupQuery(), 2);
    // Has to follow the filling, since a combo box makes the first item it receives the current
    // one.
    m_target->setCurrentIndex(-1); // no target until one is chosen
    auto *route = new QHBoxLayout;
    route->addWidget(sourceLabel, 1);
    route->addWidget(new QLabel(QStringLiteral("-->"), this));
    route->addWidget(m_target, 1);

    m_users->setObjectName(QStringLiteral("userList"));
    m_users->insertColumn(0, QStringLiteral("User ID"), 70);
    m_users->insertColumn(1, QStringLiteral("Name"), 150);
    m_users->setCheckBoxes(true);
    m_users->setFullRowSelect(true);
    m_users->setMinimumSize(260, 240);
    FillPersonList(*m_users, GroupPersonListQuery(source.group), 4);

    // The OK button is looked up in this box by its object name, so that name has to match the one
    // makeOkCancelButtons() gives.
    QDialogButtonBox *buttons = makeOkCancelButtons(this, &ShiftGroupDialog::onOk);
    // Without a target the users would land in group 0.
    QPushButton *ok = buttons->findChild<QPushButton *>(QStringLiteral("okButton"));
    // Set by hand, since the connection below reacts only to later changes and the index is
    // already -1.
    ok->setEnabled(false);
    connect(m_target, &QComboBox::currentIndexChanged, ok,
            [ok](int index) { ok->setEnabled(index >= 0); });
    QPushButton *all =
        actionButton(buttons, QStringLiteral("All Select"), QStringLiteral("allSelectButton"));
    QPushButton *none =
        actionButton(buttons, QStringLiteral("All Cancel"), QStringLiteral("allCancelButton"));
    connect(all, &QPushButton::clicked, m_users, [this] { m_users->setAllChecked(true); });
    connect(none, &QPushButton::clicked, m_users, [this] { m_users->setAllChecked(false); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(route);
    layout->addWidget(m_users, 1);
    layout->addWidget(buttons);
}

void ShiftGroupDialog::onOk()
{
    // The IDs are read from the list before the move starts. Invalid leaves the ticks and the
    // target in place for another try.
    if (MoveUsers(chosenUserIds(*m_users), targetGroup(*m_target), m_sink) != SaveOutcome::Invalid)
        accept();
}
