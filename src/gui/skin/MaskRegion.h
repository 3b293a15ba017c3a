#pragma once

// The shape of a skinned window, built from its mask picture: every pixel
// whose red, green and blue all lie within kMaskTolerance above white (so
// only pure white) lies outside the window. The region is collected row by
// row as one rectangle per run of inside pixels, united in blocks of
// kMaskBlockRects rectangles. A null mask or one that is all white gives an
// empty region. Pure function; any thread.

#include <QImage>
#include <QRegion>

inline constexpr int kMaskTolerance = 16;
inline constexpr int kMaskBlockRects = 2000;

QRegion buildMaskRegion(const QImage &mask);
