/*
 * Lays out the logon icon beside two lines of text, with one OK button below that closes the
 * dialog.
 */
#include "gui/app/AboutDialog.h"

#include "gui/app/LogonLook.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("About Vigilo"));

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("aboutIcon"));
    icon->setPixmap(logonIcon());
    auto *version = new QLabel(QStringLiteral("Vigilo Version 1.0"), this);
    version->setObjectName(QStringLiteral("aboutVersion"));
    auto *purpose = new QLabel(QStringLiteral("Fingerprint door lock administration"), this);
    purpose->setObjectName(QStringLiteral("aboutPurpose"));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QGridLayout(this);
    // The icon spans both text rows in column 0, so the two lines stand beside it; the button box
    // below spans both columns.
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(version, 0, 1);
    layout->addWidget(purpose, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    // The layout holds the dialog at its size hint, so the user cannot resize it, yet it still
    // fits if the font changes the labels' size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
