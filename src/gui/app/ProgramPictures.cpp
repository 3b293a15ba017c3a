#include "gui/app/ProgramPictures.h"

#include <QImage>
#include <QImageReader>

#include <array>
#include <future>

namespace
{

using Pictures = std::array<QImage, 2>;

// The format is known, so the image plug-ins (SVG, JPEG, ...) are neither
// loaded nor asked. The images come out in the format the screen paints
// without conversion.
QImage decodePng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

Pictures decodeAll()
{
    return {decodePng(QStringLiteral(":/app/banner.png")),
            decodePng(QStringLiteral(":/app/facility.png"))};
}

std::shared_future<Pictures> &pending()
{
    static std::shared_future<Pictures> future;
    return future;
}

} // namespace

void preloadProgramPictures()
{
    if (!pending().valid())
        pending() = std::async(std::launch::async, decodeAll).share();
}

QPixmap programPicture(ProgramPicture which)
{
    preloadProgramPictures();
    return QPixmap::fromImage(pending().get()[static_cast<std::size_t>(which)]);
}

void finishProgramPictures()
{
    if (pending().valid())
        pending().wait();
}
