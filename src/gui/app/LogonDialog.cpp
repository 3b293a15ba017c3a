/*
 * Builds the password form and lets CheckLogonPassword decide what OK does. A successful check
 * accepts the dialog and Cancel rejects it, so the caller learns the outcome from exec(); other
 * outcomes leave it open for another try.
 */
#include "gui/app/LogonDialog.h"

#include "core/app/LogonSequence.h"
#include "gui/app/LogonLook.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

QPushButton *button(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(objectName);
    // A focused auto-default button would take the Enter key for itself. With this off, Enter goes
    // to the dialog's default button, OK, even while Cancel has the focus.
    pushButton->setAutoDefault(false);
    return pushButton;
}

} // namespace

LogonDialog::LogonDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("logonDialog"));
    setWindowTitle(QStringLiteral("GGM Log On"));
    // Changing window flags hides a window that is already showing, so this belongs here, before
    // the dialog is first shown.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    applyLogonLook(this);

    auto *banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("logonBanner"));
    banner->setPixmap(logonBanner());
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("logonIcon"));
    icon->setPixmap(logonIcon());

    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("passwordEdit"));
    m_password->setEchoMode(QLineEdit::Password);
    // Not used: kept hidden and disabled.
    auto *adminIdLabel = new QLabel(QStringLiteral("Admin ID"), this);
    adminIdLabel->setObjectName(QStringLiteral("adminIdLabel"));
    auto *adminId = new QLineEdit(this);
    adminId->setObjectName(QStringLiteral("adminIdEdit"));
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (QWidget *unused :
         {static_cast<QWidget *>(adminIdLabel), static_cast<QWidget *>(adminId)}) {
        unused->setEnabled(false);
        unused->setVisible(false);
    }
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Password"), m_password);
    fields->addRow(adminIdLabel, adminId);

    m_status = new QLineEdit(QStringLiteral("Input password"), this);
    m_status->setObjectName(QStringLiteral("statusLine"));
    m_status->setReadOnly(true);
    // The line edit serves as a message line: read-only, and skipped by Tab and mouse clicks so
    // that the focus stays with the input.
    m_status->setFocusPolicy(Qt::NoFocus);
    m_status->setAlignment(Qt::AlignCenter);

    QPushButton *ok = button(QStringLiteral("&OK"), QStringLiteral("okButton"), this);
    ok->setDefault(true);
    QPushButton *cancel = button(QStringLiteral("&Cancel"), QStringLiteral("cancelButton"), this);
    connect(ok, &QPushButton::clicked, this, &LogonDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *middle = new QHBoxLayout;
    middle->addWidget(icon, 0, Qt::AlignTop);
    middle->addLayout(fields, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(banner, 0, Qt::AlignHCenter);
    layout->addLayout(middle);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    setFixedSize(sizeHint());
}

void LogonDialog::onOk()
{
    switch (CheckLogonPassword(m_password->text())) {
    case LogonOutcome::LoggedOn:
        accept();
        break;
    case LogonOutcome::Failure:
        m_status->setText(QStringLiteral("Log on Failure"));
        break;
    // The status line keeps its former text: the first prompt, or "Log on Failure" if an earlier
    // try was refused.
    case LogonOutcome::Unreadable: // stays open without a message
        break;
    }
}
