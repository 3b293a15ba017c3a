/*
 * Sets up one dialog for adding, renaming or deleting a group and passes the input to the matching
 * record operation on OK. The mode is copied into a member when the dialog is made, so a later
 * change of the process-wide mode does not reach it. For Modify and Delete the number and name are
 * parsed from the clicked node's label, and m_group then tells OK which group is meant.
 */
#include "gui/records/GroupDialog.h"

#include "core/app/ProcessState.h"
#include "core/records/GroupNumbers.h"
#include "core/records/GroupRecords.h"
#include "core/tree/DialogMode.h"
#include "core/tree/TreeLabels.h"
#include "gui/ui/OkCancelButtons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{

QString titleOf(int mode)
{
    switch (mode) {
    case DialogMode::Modify:
        return QStringLiteral("Modify Group");
    case DialogMode::Delete:
        return QStringLiteral("Delete Group");
    default:
        return QStringLiteral("Add Group");
    }
}

} // namespace

GroupDialog::GroupDialog(TreeCommandSink &sink, QWidget *parent)
    : QDialog(parent), m_sink(sink), m_mode(processState().dialogMode)
{
    setObjectName(QStringLiteral("groupDialog"));
    setWindowTitle(titleOf(m_mode));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("groupNameEdit"));
    m_name->setMaxLength(kGroupNameLength);
    m_number = new QComboBox(this);
    m_number->setObjectName(QStringLiteral("groupNumberCombo"));
    // Carried along as the record's ID text; never shown.
    m_idText = new QLineEdit(this);
    m_idText->setObjectName(QStringLiteral("groupIdEdit"));
    m_idText->setMaxLength(kGroupIdTextLength);
    m_idText->setEnabled(false);
    m_idText->hide();

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Group Name"), m_name);
    fields->addRow(QStringLiteral("Group Number"), m_number);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(makeOkCancelButtons(this, &GroupDialog::onOk));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (m_mode == DialogMode::Modify || m_mode == DialogMode::Delete) {
        loadClickedGroup();
    } else {
        for (const int number : AddableGroupNumbers())
            m_number->addItem(GroupNumberLabel(number));
        // With no number to offer the list is empty, and this leaves it without a choice.
        m_number->setCurrentIndex(0);
    }
    if (m_mode == DialogMode::Delete) {
        m_name->setEnabled(false);
        m_number->setEnabled(false);
    }
}

void GroupDialog::loadClickedGroup()
{
    const QString &label = processState().tree.clicked.self;
    m_group = GroupNumberOf(label);
    // Group 3 gives "03". Only this line fills the field, so in Add mode ValidateGroupEntry gets
    // an empty ID text.
    m_idText->setText(QString::asprintf("%02d", m_group));
    m_name->setText(GroupNameOf(label));
    // The list gets at most this one entry, so Modify has no other number to pick.
    const QString numberLabel = GroupNumberLabel(m_group);
    if (!numberLabel.isEmpty())
        m_number->addItem(numberLabel);
    m_number->setCurrentIndex(0);
}

void GroupDialog::onOk()
{
    if (m_mode == DialogMode::Delete) {
        // The question about the users is an argument and so is answered before the delete begins.
        // The dialog then closes without looking at a result.
        DeleteGroup(m_group, AskGroupUsersChoice(m_group), m_sink);
        accept();
        return;
    }
    // A refused entry leaves the dialog open with the input as typed.
    if (!ValidateGroupEntry(m_name->text(), m_idText->text()))
        return;
    // Modify relies on the number kept in m_group, while Add parses it from the chosen list text.
    const SaveOutcome outcome =
        m_mode == DialogMode::Modify
            ? RenameGroup(m_group, m_name->text())
            : AddGroup(GroupNumberOfListText(m_number->currentText()), m_name->text());
    if (outcome != SaveOutcome::Invalid)
        accept();
}
