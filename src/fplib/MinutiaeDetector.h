#pragma once

// Minutiae detection on an 8-bit grey image with libfprint's image
// analysis (fp_image_detect_minutiae), in the libfprint module
// (libfprint/LibfprintMinutiae.cpp), which the first detection loads. The
// detection runs on libfprint's worker and is waited for on a private GLib
// main context, so a caller on any single thread gets a synchronous answer;
// the caller's own main context is not iterated.

#include <cstdint>
#include <vector>

struct DetectedPoint {
    int x;
    int y;
};

// The minutiae libfprint finds in `image` (width x height, row-major, dark
// ridges). Empty when none are found, the detection fails or the module
// cannot be loaded. User-interface thread (the module's first load).
std::vector<DetectedPoint> detectMinutiae(const std::uint8_t *image, int width, int height);

using DetectMinutiaeFn = void (*)(const std::uint8_t *image, int width, int height,
                                  std::vector<DetectedPoint> *found);
inline constexpr char kDetectMinutiaeEntry[] = "vigiloDetectMinutiae";
