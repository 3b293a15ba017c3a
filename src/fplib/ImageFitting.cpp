#include "fplib/ImageFitting.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kTargetPpmm = 500.0 / 25.4;
constexpr std::uint8_t kBackground = 255;
} // namespace

void fitImage(const std::uint8_t *source, int sourceWidth, int sourceHeight, double sourcePpmm,
              std::uint8_t *target, int targetWidth, int targetHeight)
{
    const double step = sourcePpmm > 0.0 ? sourcePpmm / kTargetPpmm : 1.0;
    for (int y = 0; y < targetHeight; ++y) {
        const double sy = (y + 0.5 - targetHeight / 2.0) * step + sourceHeight / 2.0;
        for (int x = 0; x < targetWidth; ++x) {
            const double sx = (x + 0.5 - targetWidth / 2.0) * step + sourceWidth / 2.0;
            const int col = static_cast<int>(std::floor(sx));
            const int row = static_cast<int>(std::floor(sy));
            target[y * targetWidth + x] =
                col >= 0 && row >= 0 && col < sourceWidth && row < sourceHeight
                    ? source[row * sourceWidth + col]
                    : kBackground;
        }
    }
}
