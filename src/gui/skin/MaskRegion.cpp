/*
 * Scans a mask picture for runs of inside pixels and unites them into one region. Working in
 * blocks keeps the number of unions low, as each union has to process the whole region gathered so
 * far.
 */
#include "gui/skin/MaskRegion.h"

#include <QList>

#include <algorithm>

namespace
{

constexpr int kTransparent = 255;

bool inTolerance(int channel)
{
    // The upper bound is capped at the largest channel value: 255 + 16 would be 271, so only 255
    // passes.
    return channel >= kTransparent && channel <= std::min(kTransparent + kMaskTolerance, 255);
}

bool transparent(QRgb pixel)
{
    return inTolerance(qRed(pixel)) && inTolerance(qGreen(pixel)) && inTolerance(qBlue(pixel));
}

void uniteBlock(QRegion &region, QList<QRect> &block)
{
    QRegion part;
    // setRects needs rectangles sorted by row, then column, without overlap; the scan order
    // provides that.
    part.setRects(block.constData(), int(block.size()));
    region = region.united(part);
    block.clear();
}

} // namespace

QRegion buildMaskRegion(const QImage &mask)
{
    QRegion region;
    if (mask.isNull())
        return region;
    const QImage pixels = mask.convertToFormat(QImage::Format_RGB32);
    QList<QRect> block;
    block.reserve(kMaskBlockRects);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width();) {
            if (transparent(row[x])) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < pixels.width() && !transparent(row[x]))
                ++x;
            // Inside pixels 3 to 7 give start 3, x 8 and a width of 5.
            block.append(QRect(start, y, x - start, 1));
            if (block.size() == kMaskBlockRects)
                uniteBlock(region, block);
        }
    }
    if (!block.isEmpty())
        uniteBlock(region, block);
    return region;
}
