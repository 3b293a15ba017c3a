/*
 * A run without the folder variable, or with it empty, passes through both helpers without effect,
 * and takePicture() still reports success.
 */
#include "DayPictures.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QRegularExpression>
#include <QWidget>

bool picturesWanted()
{
    return !qEnvironmentVariableIsEmpty("VIGILO_SCREENSHOT_DIR");
}

void sizeForPictures(QWidget &frame)
{
    // Only bare digits around an "x" match: "1280x800" gives 1280 and 800, while "1280 x 800"
    // leaves the frame's size alone.
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$"))
                                             .match(qEnvironmentVariable("VIGILO_SCREENSHOT_SIZE"));
    if (picturesWanted() && size.hasMatch())
        frame.resize(size.captured(1).toInt(), size.captured(2).toInt());
}

bool takePicture(QWidget &window, const QString &name)
{
    if (!picturesWanted())
        return true;
    const QDir folder(qEnvironmentVariable("VIGILO_SCREENSHOT_DIR"));
    // Whatever the last step changed is painted before the grab.
    QApplication::processEvents();
    return folder.mkpath(QStringLiteral(".")) &&
           window.grab().save(folder.filePath(name + QStringLiteral(".png")), "PNG");
}
