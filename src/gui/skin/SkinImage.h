#pragma once

// The pictures of a skin: reading a BMP or JPEG file (anything QImage
// reads) into an image, and cutting an item's picture out of a full-window
// image. A missing, unreadable, truncated or oversized file gives a null
// image and no message; files above kMaxFileSize bytes and pictures above
// kMaxSide pixels either way are refused before decoding. User-interface
// thread only.

#include <QImage>
#include <QRect>
#include <QString>

inline constexpr qint64 kMaxSkinImageFileSize = 64 << 20;
inline constexpr int kMaxSkinImageSide = 4096;

QImage loadSkinImage(const QString &path);
// The part of source at rect, unscaled; parts outside source are left
// transparent. A cut is never larger than source itself.
QImage cutSkinImage(const QImage &source, const QRect &rect);
