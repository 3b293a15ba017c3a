#pragma once

// The "OK" and "Cancel" buttons of the record dialogs: OK runs the
// dialog's save slot, which closes the dialog itself unless a message
// keeps it open; Cancel rejects it. User-interface thread only.

#include <QDialogButtonBox>
#include <QPushButton>

template <class Dialog>
QDialogButtonBox *makeOkCancelButtons(Dialog *dialog, void (Dialog::*onOk)())
{
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    QPushButton *cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    QObject::connect(ok, &QPushButton::clicked, dialog, onOk);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}
