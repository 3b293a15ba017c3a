/*
 * Runs a modal file dialog and hands back the chosen firmware file's absolute path, or nothing
 * when the user cancels.
 */
#include "gui/lock/DialogFirmwareFileChooser.h"

#include <QFileDialog>
#include <QFileInfo>

std::optional<QString> DialogFirmwareFileChooser::chooseFile(QWidget *parent)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("bin files (*.bin)"), QStringLiteral("All Files (*.*)")});
    dialog.setDefaultSuffix(QStringLiteral("BIN"));
    dialog.selectFile(QStringLiteral("*.bin"));
    // An accepted dialog without a selection counts as cancelled, so constFirst() below has an
    // element to return.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}
