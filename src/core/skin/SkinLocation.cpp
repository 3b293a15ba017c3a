/*
 * Finds the enrolment skin file. A folder in the system-wide settings wins, unchecked; otherwise
 * the places relative to the program are tried, then the folder fixed at build time.
 */
#include "core/skin/SkinLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

QString defaultInstallFolder(const QString &programFolder)
{
    if (!programFolder.isEmpty()) {
        // The build tree puts the skin beside the program; an installation
        // moved to another prefix keeps it at the same place relative to it.
        const QString candidates[] = {
            programFolder,
            QDir::cleanPath(programFolder + QStringLiteral("/" VIGILO_DATA_DIR_FROM_BIN))};
        for (const QString &folder : candidates) {
            // Tests for the skin file itself, so a folder that exists without it is passed over.
            if (QFileInfo(folder + u'/' + kSkinFileBelowInstall).isFile())
                return folder;
        }
    }
    return QStringLiteral(VIGILO_INSTALL_DATA_DIR);
}

QString installFolder()
{
    const QSettings settings(QSettings::SystemScope, QStringLiteral("Keyrune"));
    QString folder = settings.value(QStringLiteral("PATH")).toString();
    folder.replace(u'\\', u'/');
    if (folder.isEmpty()) {
        // Without an application object the program folder is empty, which leads straight to the
        // built-in folder.
        const QString programFolder =
            QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
        folder = defaultInstallFolder(programFolder);
    }
    return folder;
}

QString enrolmentSkinPath()
{
    QString folder = installFolder();
    // A configured folder may or may not end in "/".
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + kSkinFileBelowInstall;
}
