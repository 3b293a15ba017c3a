// vigilo-iconart: renders the program's scalable icon as PNG pictures.
// Usage: vigilo-iconart <svg file> <output folder> <size>...
// Writes <output folder>/<size>x<size>/apps/<name>.png for each size, the
// layout of an icon theme, through Qt's SVG image plug-in.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>

namespace
{

bool render(const QString &svg, const QString &folder, int size)
{
    QImageReader reader(svg, "svg");
    reader.setScaledSize(QSize(size, size));
    const QImage image = reader.read();
    const QString subfolder = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    const QString target = subfolder + u'/' + QFileInfo(svg).completeBaseName() + QStringLiteral(".png");
    if (!image.isNull() && QDir().mkpath(subfolder) && image.save(target, "PNG"))
        return true;
    std::fprintf(stderr, "vigilo-iconart: cannot render %s at %d: %s\n", qPrintable(svg), size,
                 qPrintable(reader.errorString()));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: vigilo-iconart <svg file> <output folder> <size>...\n");
        return 2;
    }
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool isNumber = false;
        const int size = args[i].toInt(&isNumber);
        if (!isNumber || size <= 0 || !render(args[1], args[2], size))
            return 1;
    }
    return 0;
}
