#pragma once

// Fits a scanner's image into the library's fixed image: scaled to 500
// dpi, centred, cropped where it is larger and padded with background
// where it is smaller.

#include <cstdint>

// `sourcePpmm` is the source's pixels per millimetre (0 or less: already
// 500 dpi).
void fitImage(const std::uint8_t *source, int sourceWidth, int sourceHeight, double sourcePpmm,
              std::uint8_t *target, int targetWidth, int targetHeight);
