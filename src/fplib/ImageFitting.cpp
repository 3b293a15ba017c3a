/*
 * Resamples an image to a fixed size by nearest pixel and cuts parts out of such an image. The
 * copying loop and the returned area both rest on sourceIndex, so the area covers exactly the
 * target pixels that came from the source. An area is clipped before it is cropped, because
 * cropping checks no bounds itself.
 */
#include "fplib/ImageFitting.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr double kTargetPpmm = 500.0 / 25.4;
constexpr std::uint8_t kBackground = 255;

// The source column (or row) that target position `at` shows; outside the
// source when below 0 or at least `sourceLength`.
int sourceIndex(int at, int targetLength, int sourceLength, double step)
{
    // Pixel centres (+ 0.5) are measured from the middle of both images. With target 4, source 2
    // and step 1, positions 0 to 3 give -1, 0, 1, 2. Rounding by the cast alone would turn -0.5
    // into 0 and repeat the first column.
    return static_cast<int>(
        std::floor((at + 0.5 - targetLength / 2.0) * step + sourceLength / 2.0));
}

// The first and one past the last target positions that show the source.
std::pair<int, int> coveredSpan(int targetLength, int sourceLength, double step)
{
    // Stepping inwards works because the index never falls as the position rises; the example
    // above gives {1, 3}.
    int first = 0;
    while (first < targetLength && sourceIndex(first, targetLength, sourceLength, step) < 0)
        ++first;
    int end = first;
    while (end < targetLength && sourceIndex(end, targetLength, sourceLength, step) < sourceLength)
        ++end;
    return {first, end};
}
} // namespace

ImageArea fitImage(const std::uint8_t *source, int sourceWidth, int sourceHeight, double sourcePpmm,
                   std::uint8_t *target, int targetWidth, int targetHeight)
{
    // Source pixels per target pixel: a source of twice the target density has step 2 and shows
    // every second pixel.
    const double step = sourcePpmm > 0.0 ? sourcePpmm / kTargetPpmm : 1.0;
    for (int y = 0; y < targetHeight; ++y) {
        const int row = sourceIndex(y, targetHeight, sourceHeight, step);
        for (int x = 0; x < targetWidth; ++x) {
            const int col = sourceIndex(x, targetWidth, sourceWidth, step);
            target[y * targetWidth + x] =
                col >= 0 && row >= 0 && col < sourceWidth && row < sourceHeight
                    ? source[row * sourceWidth + col]
                    : kBackground;
        }
    }
    const auto [left, right] = coveredSpan(targetWidth, sourceWidth, step);
    const auto [top, bottom] = coveredSpan(targetHeight, sourceHeight, step);
    return {left, top, right - left, bottom - top};
}

ImageArea clipArea(const ImageArea &area, int width, int height)
{
    const int left = std::clamp(area.x, 0, std::max(0, width));
    const int top = std::clamp(area.y, 0, std::max(0, height));
    // Using left as the lower bound keeps the width from going negative: x 300, width 50 in a
    // 256-wide image gives left = right = 256, an empty area.
    const int right = std::clamp(area.x + area.width, left, std::max(left, width));
    const int bottom = std::clamp(area.y + area.height, top, std::max(top, height));
    return {left, top, right - left, bottom - top};
}

std::vector<std::uint8_t> cropImage(const std::uint8_t *image, int width, const ImageArea &area)
{
    std::vector<std::uint8_t> crop(static_cast<std::size_t>(area.width) *
                                   static_cast<std::size_t>(area.height));
    for (int y = 0; y < area.height; ++y)
        std::copy_n(image + static_cast<std::ptrdiff_t>(area.y + y) * width + area.x, area.width,
                    crop.begin() + static_cast<std::ptrdiff_t>(y) * area.width);
    return crop;
}
