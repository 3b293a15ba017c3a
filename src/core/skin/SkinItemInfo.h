#pragma once

// The items of a skin file's BUTTONINFO and TEXTINFO sections, read from
// their comma-separated lines. A field ends at the next comma; after each
// field the rest of the line is trimmed, so white space after a comma is
// dropped while white space before one stays in the field. When a line runs
// out of commas, its last field's text also fills every missing field.
// Numbers are read as C's atoi would, then held to kCoordinateLimit either
// way so that no rectangle arithmetic overflows; flags are true when the
// field starts with "T"; a colour is red + 256 * green + 65536 * blue.
// Plain functions over values; no shared state.

#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

struct SkinButtonInfo {
    QString name;
    QRect rect;
    QString toolTip;
    bool toggle = false;
    int index = 0; // the BUTTONINFO key number minus one
};

struct SkinTextInfo {
    QString name;
    QString face;
    bool bold = false;
    bool italic = false;
    int fontHeight = 0; // the font's cell height in pixels
    std::uint32_t colour = 0;
    QRect rect;
    int index = 0; // the TEXTINFO key number minus one; also the image pane number

    int red() const { return int(colour & 0xff); }
    int green() const { return int((colour >> 8) & 0xff); }
    int blue() const { return int((colour >> 16) & 0xff); }
};

inline constexpr int kCoordinateLimit = 32767;
inline constexpr int kButtonFieldCount = 7;
inline constexpr int kTextFieldCount = 10;

QStringList splitSkinFields(const QString &line, int count);
int skinNumber(const QString &field, int limit = kCoordinateLimit);
bool skinFlag(const QString &field);
SkinButtonInfo parseButtonInfo(const QString &line, int index);
SkinTextInfo parseTextInfo(const QString &line, int index);
