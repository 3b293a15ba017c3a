#pragma once

// The font of a skin text item: the face (the nearest installed face when
// it is missing), weight 700 when bold else 400, italic as asked, and a
// pixel size chosen so that the font's cell (ascent plus descent) is height
// pixels. A height of 0 keeps the interface font's size; a negative one is
// the size of the characters themselves. User-interface thread only.

#include <QFont>
#include <QString>

QFont skinFont(const QString &face, int height, bool bold, bool italic);
