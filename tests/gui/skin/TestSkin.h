#pragma once

// A skin of plainly coloured pictures in a temporary folder, so that a test
// tells by one pixel which picture an item shows. The Main picture is red on
// its left half and yellow on its right; Over is green, Down blue, Disabled
// grey; the mask is black. Items are placed by the test's own skin text.

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

inline const QSize kTestSkinSize(200, 120);
inline const QColor kMainLeft(200, 0, 0);
inline const QColor kMainRight(200, 200, 0);
inline const QColor kOver(0, 200, 0);
inline const QColor kDown(0, 0, 200);
inline const QColor kDisabled(128, 128, 128);

class TestSkin
{
  public:
    // Writes the five pictures and a skin file naming them, with the given
    // BUTTONINFO and TEXTINFO lines.
    TestSkin(const QByteArray &buttons, const QByteArray &texts);

    QString path() const { return m_dir.filePath(QStringLiteral("test.usi")); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    void writeImage(const QString &name, const QImage &image) const;
    void writeFile(const QString &name, const QByteArray &bytes) const;

  private:
    QTemporaryDir m_dir;
};

QImage solidImage(QSize size, const QColor &colour);
