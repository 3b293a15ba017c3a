/*
 * Builds a form with a name and two masked password fields, and hands their texts to SaveFacility
 * on OK. The dialog mode is read once at construction and serves both the title and the save, so a
 * later change of the process-wide mode does not reach an open dialog.
 */
#include "gui/app/FacilityDialog.h"

#include "core/app/FacilityRecord.h"
#include "core/app/FacilitySave.h"
#include "core/app/PasswordHash.h"
#include "core/app/ProcessState.h"
#include "core/tree/DialogMode.h"
#include "gui/app/LogonLook.h"
#include "gui/ui/OkCancelButtons.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// The line edit enforces maxLength itself: longer typed or pasted text is cut there.
QLineEdit *field(const QString &objectName, int maxLength, bool hidden, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setMaxLength(maxLength);
    if (hidden)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

FacilityDialog::FacilityDialog(QWidget *parent) : QDialog(parent), m_mode(processState().dialogMode)
{
    setObjectName(QStringLiteral("facilityDialog"));
    setWindowTitle(m_mode == DialogMode::Modify ? QStringLiteral("Modify Facility")
                                                : QStringLiteral("Create Facility"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    applyLogonLook(this);

    auto *group = new QGroupBox(QStringLiteral("Facility"), this);
    group->setObjectName(QStringLiteral("facilityGroup"));
    m_name = field(QStringLiteral("facilityNameEdit"), kFacilityNameLength, false, group);
    m_password = field(QStringLiteral("passwordEdit"), kPasswordMaxLength, true, group);
    m_confirm = field(QStringLiteral("confirmEdit"), kPasswordMaxLength, true, group);
    auto *fields = new QFormLayout(group);
    fields->addRow(QStringLiteral("Facility name*"), m_name);
    fields->addRow(QStringLiteral("Password*"), m_password);
    fields->addRow(QStringLiteral("Confirm*"), m_confirm);

    QDialogButtonBox *buttons = makeOkCancelButtons(this, &FacilityDialog::onOk);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    // Must follow the filling of the layout, because sizeHint() is worked out from it.
    setFixedSize(sizeHint());

    FacilityRecord facility;
    // With any result other than a row the name field stays empty.
    if (ReadFacility(&facility) == SelectResult::Row)
        m_name->setText(facility.name);
}

void FacilityDialog::onOk()
{
    // Only Invalid keeps the dialog open, with the entered texts still in place; the other
    // outcomes close it as accepted.
    if (SaveFacility(m_mode, m_name->text(), m_password->text(), m_confirm->text()) !=
        FacilitySaveOutcome::Invalid)
        accept();
}
