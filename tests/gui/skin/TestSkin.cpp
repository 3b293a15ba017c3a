/*
 * Writes a small but complete skin into the object's temporary folder: five pictures of one size
 * and the text file that names them. The constructor does it all, and the folder is removed along
 * with the object.
 */
#include "TestSkin.h"

#include <QFile>
#include <QPainter>

QImage solidImage(QSize size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TestSkin::TestSkin(const QByteArray &buttons, const QByteArray &texts)
{
    QImage main = solidImage(kTestSkinSize, kMainLeft);
    // The painter is a temporary that ends with this statement, so the picture is free to be saved
    // afterwards. The right half starts at x = 100 of 200.
    QPainter(&main).fillRect(kTestSkinSize.width() / 2, 0, kTestSkinSize.width() / 2,
                             kTestSkinSize.height(), kMainRight);
    writeImage(QStringLiteral("main.bmp"), main);
    writeImage(QStringLiteral("mask.bmp"), solidImage(kTestSkinSize, Qt::black));
    writeImage(QStringLiteral("over.bmp"), solidImage(kTestSkinSize, kOver));
    writeImage(QStringLiteral("down.bmp"), solidImage(kTestSkinSize, kDown));
    // JPEG is lossy, so this grey may read back slightly off.
    writeImage(QStringLiteral("disabled.jpg"), solidImage(kTestSkinSize, kDisabled));
    writeFile(QStringLiteral("test.usi"),
              "[Screen]\nMain=main.bmp\nMask=mask.bmp\nOver=over.bmp\nDown=down.bmp\n"
              "Disabled=disabled.jpg\n[BUTTONINFO]\n" +
                  buttons + "\n[TEXTINFO]\n" + texts + "\n");
}

void TestSkin::writeImage(const QString &name, const QImage &image) const
{
    image.save(filePath(name));
}

void TestSkin::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile file(filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}
