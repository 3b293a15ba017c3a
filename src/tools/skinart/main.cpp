// vigilo-skinart: draws the enrolment skin's pictures.
// Usage: vigilo-skinart <skin file> <output folder>
// Writes the pictures that the skin file's section "Screen" names into the
// output folder, as BMP files, and a copy of the skin file beside them.

#include "SkinArtist.h"

#include "core/skin/SkinDescription.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace
{

const QSize kWindowSize(620, 430);

bool save(const QImage &image, const QString &imagePath, const QString &folder)
{
    const QString target = folder + u'/' + QFileInfo(imagePath).fileName();
    if (image.save(target, "BMP"))
        return true;
    std::fprintf(stderr, "vigilo-skinart: cannot write %s\n", qPrintable(target));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: vigilo-skinart <skin file> <output folder>\n");
        return 2;
    }
    const QString skinFile = args[1];
    const QString folder = args[2];
    if (!QFileInfo(skinFile).isFile() || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "vigilo-skinart: cannot read %s or make %s\n", qPrintable(skinFile),
                     qPrintable(folder));
        return 1;
    }
    const SkinDescription skin = readSkinFile(skinFile);
    const SkinArtist artist(skin, kWindowSize);
    using Look = SkinArtist::Look;
    const bool written = save(artist.picture(Look::Normal), skin.mainImage, folder) &&
                         save(artist.mask(), skin.maskImage, folder) &&
                         save(artist.picture(Look::Over), skin.overImage, folder) &&
                         save(artist.picture(Look::Down), skin.downImage, folder) &&
                         save(artist.picture(Look::Disabled), skin.disabledImage, folder);
    const QString copy = folder + u'/' + QFileInfo(skinFile).fileName();
    QFile::remove(copy);
    return written && QFile::copy(skinFile, copy) ? 0 : 1;
}
