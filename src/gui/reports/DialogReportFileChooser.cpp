/*
 * Runs a modal save dialog and turns its answer into one absolute path or nothing. The setup is a
 * separate static step, so it can be applied to a dialog without running it.
 */
#include "gui/reports/DialogReportFileChooser.h"

#include <QFileDialog>
#include <QFileInfo>

std::optional<QString> DialogReportFileChooser::chooseSavePath(QWidget *parent,
                                                               const QString &defaultName)
{
    QFileDialog dialog(parent);
    setUp(dialog, defaultName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

void DialogReportFileChooser::setUp(QFileDialog &dialog, const QString &defaultName)
{
    dialog.setObjectName(QStringLiteral("reportSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Text Files (*.csv *.txt)"));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // The option is worded as a negative, so false is what keeps the overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.selectFile(defaultName);
}
