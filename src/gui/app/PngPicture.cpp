/*
 * Decodes the PNG at `path`; a failed read gives a null pixmap.
 */
#include "gui/app/PngPicture.h"

#include <QImageReader>

QPixmap loadPngPicture(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}
