/*
 * Sends a firmware file from inside the "Download" click handler and reports on a single status
 * line. find() puts the chosen path into a read-only field and download() takes it from there, so
 * no other copy of the path is kept. While sendFirmwareFile() runs, its callback processes pending
 * events; m_transferring tells reject() and closeEvent() that the transfer is still on the call
 * stack. The status line also shows the version text from checkVersion().
 */
#include "gui/lock/FirmwareUpgradeDialog.h"

#include "core/lock/FirmwareUpgrade.h"
#include "core/lock/LockBasicCommands.h"
#include "gui/lock/DialogFirmwareFileChooser.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace
{

// Picks the status text once the transfer has ended. OpenError and NoReply bring back the text
// from before it: if the line read "Click Check Version" and then "Block 3 of 10", it reads "Click
// Check Version" again.
QString statusAfter(FirmwareOutcome outcome, const QString &before)
{
    switch (outcome) {
    case FirmwareOutcome::Complete:
    case FirmwareOutcome::EndedByLock:
        return QStringLiteral("Firmware Download Success");
    case FirmwareOutcome::Incomplete:
    case FirmwareOutcome::NothingSent:
        return QStringLiteral("Firmware Download Failed");
    case FirmwareOutcome::OpenError:
    case FirmwareOutcome::NoReply:
        break; // the message box has said it
    }
    return before;
}

// The button is created without a parent and gets one when its row joins the dialog's layout.
// Auto-default is off because QDialog would otherwise let Enter press one of these buttons.
QPushButton *addButton(QHBoxLayout *row, const QString &label, const char *name)
{
    auto *button = new QPushButton(label);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

FirmwareUpgradeDialog::FirmwareUpgradeDialog(QWidget *parent)
    : FirmwareUpgradeDialog(std::make_unique<DialogFirmwareFileChooser>(), parent)
{
}

FirmwareUpgradeDialog::FirmwareUpgradeDialog(std::unique_ptr<FirmwareFileChooser> chooser,
                                             QWidget *parent)
    : QDialog(parent), m_chooser(std::move(chooser))
{
    setWindowTitle(QStringLiteral("Upgared Firmware"));
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(250, 250, 250));
    setPalette(background);
    setAutoFillBackground(true);

    auto *frame = new QGroupBox(QStringLiteral("Firmware Upgrade "));
    auto *grid = new QGridLayout(frame);
    auto *icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    grid->addWidget(icon, 0, 0);
    grid->addWidget(
        new QLabel(QStringLiteral("Never turn off terminal power during firmware upgrade")), 0, 1,
        1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Path : ")), 1, 0);
    m_path = new QLineEdit;
    m_path->setObjectName(QStringLiteral("path"));
    m_path->setReadOnly(true);
    grid->addWidget(m_path, 1, 1);
    auto *findRow = new QHBoxLayout;
    m_find = addButton(findRow, QStringLiteral("Find"), "find");
    grid->addLayout(findRow, 1, 2);
    m_status = new QLabel(QStringLiteral("Click Check Version"));
    m_status->setObjectName(QStringLiteral("status"));
    grid->addWidget(m_status, 2, 0, 1, 3);

    auto *buttons = new QHBoxLayout;
    m_checkVersion = addButton(buttons, QStringLiteral("Check Version"), "checkVersion");
    m_download = addButton(buttons, QStringLiteral("Download"), "download");
    m_stop = addButton(buttons, QStringLiteral("Stop"), "stop");
    m_cancel = addButton(buttons, QStringLiteral("Cancel"), "cancel");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(m_find, &QPushButton::clicked, this, &FirmwareUpgradeDialog::find);
    connect(m_checkVersion, &QPushButton::clicked, this, &FirmwareUpgradeDialog::checkVersion);
    connect(m_download, &QPushButton::clicked, this, &FirmwareUpgradeDialog::download);
    connect(m_stop, &QPushButton::clicked, this, &FirmwareUpgradeDialog::stop);
    connect(m_cancel, &QPushButton::clicked, this, &FirmwareUpgradeDialog::reject);
}

// Defined here and not in the header, where FirmwareFileChooser is only declared: unique_ptr needs
// the complete type to delete the chooser.
FirmwareUpgradeDialog::~FirmwareUpgradeDialog() = default;

// Escape and "Cancel" both end here. Closing during a transfer would end the dialog while
// download() is still running in it.
void FirmwareUpgradeDialog::reject()
{
    if (!m_transferring)
        QDialog::reject();
}

// The window's own close button does not go through the disabled "Cancel", so it needs the same
// guard.
void FirmwareUpgradeDialog::closeEvent(QCloseEvent *event)
{
    if (m_transferring)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void FirmwareUpgradeDialog::find()
{
    // A cancelled choice leaves the earlier path in place.
    if (const std::optional<QString> path = m_chooser->chooseFile(this))
        m_path->setText(*path);
}

void FirmwareUpgradeDialog::checkVersion()
{
    QString text;
    GetLockFirmwareVersion(text);
    m_status->setText(text);
}

void FirmwareUpgradeDialog::download()
{
    if (m_path->text().isEmpty())
        return;
    // Saved now because the block counts overwrite the label, and statusAfter() may have to put
    // this text back.
    const QString before = m_status->text();
    // Must come before the send: the callback processes events, and a click or Escape could
    // otherwise get in at the first block.
    setTransferring(true);
    const FirmwareOutcome outcome = sendFirmwareFile(m_path->text(), [this](int sent, int total) {
        m_status->setText(QStringLiteral("Block %1 of %2").arg(sent).arg(total));
        emit blockSent(sent, total);
        // Repaints; every button is disabled, so nothing can break in.
        QCoreApplication::processEvents();
    });
    m_status->setText(statusAfter(outcome, before));
    setTransferring(false);
}

void FirmwareUpgradeDialog::stop()
{
    m_download->setEnabled(true);
}

// Flag and buttons change together. Disabling the buttons alone would not stop Escape or the
// window's close button, which is what the flag is for.
void FirmwareUpgradeDialog::setTransferring(bool transferring)
{
    m_transferring = transferring;
    for (QPushButton *button : {m_find, m_checkVersion, m_download, m_stop, m_cancel})
        button->setEnabled(!transferring);
}
