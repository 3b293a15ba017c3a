#pragma once

// Fits a scanner's image into the library's fixed image: scaled to 500
// dpi, centred, cropped where it is larger and padded with background
// where it is smaller. And takes the scanner's part out of it again.

#include "fplib/ImageArea.h"

#include <cstdint>
#include <vector>

// `sourcePpmm` is the source's pixels per millimetre (0 or less: already
// 500 dpi). Returns where the source's pixels landed in the target.
ImageArea fitImage(const std::uint8_t *source, int sourceWidth, int sourceHeight, double sourcePpmm,
                   std::uint8_t *target, int targetWidth, int targetHeight);

// The part of `area` that lies inside a width x height image.
ImageArea clipArea(const ImageArea &area, int width, int height);
// The pixels of `area` (inside the image) of an image `width` pixels wide.
std::vector<std::uint8_t> cropImage(const std::uint8_t *image, int width, const ImageArea &area);
