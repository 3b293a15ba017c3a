/*
 * Adapts the application font and, for a positive height, measures it and shrinks it to fit.
 */
#include "gui/skin/SkinFont.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>

QFont skinFont(const QString &face, int height, bool bold, bool italic)
{
    QFont font = QApplication::font();
    font.setFamily(face);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height > 0) {
        font.setPixelSize(height);
        const int cell = QFontMetrics(font).height();
        // Height 20 with a measured cell of 24 gives 20 * 20 / 24 = 16 pixels; the lower bound
        // avoids a size of 0.
        if (cell > height)
            font.setPixelSize(std::max(1, height * height / cell));
    }
    return font;
}
