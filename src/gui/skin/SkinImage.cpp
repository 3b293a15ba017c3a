#include "gui/skin/SkinImage.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace
{

bool sizeAllowed(const QSize &size)
{
    return size.width() <= kMaxSkinImageSide && size.height() <= kMaxSkinImageSide;
}

} // namespace

QImage loadSkinImage(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxSkinImageFileSize)
        return QImage();
    QByteArray bytes = file.read(kMaxSkinImageFileSize);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The header's size is checked before any pixel memory is taken.
    if (reader.size().isValid() && !sizeAllowed(reader.size()))
        return QImage();
    reader.setAllocationLimit(int(4LL * kMaxSkinImageSide * kMaxSkinImageSide >> 20));
    const QImage image = reader.read();
    if (image.isNull() || !sizeAllowed(image.size()))
        return QImage();
    // One format for every picture, with an alpha channel for the cuts' edges.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage cutSkinImage(const QImage &source, const QRect &rect)
{
    if (source.isNull() || rect.isEmpty())
        return QImage();
    QRect cut = rect;
    cut.setSize(rect.size().boundedTo(source.size()));
    return source.copy(cut);
}
