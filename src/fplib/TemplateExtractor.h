#pragma once

// From a captured image to a template: libfprint finds the minutiae, the
// ridges around each give its direction and kind (MinutiaShape.h), the
// ridge analysis its quality and the image's; minutiae at the print's
// border (where the ridges end because the skin does) are dropped.
// CaptureJudgement.h judges a capture.

#include "fplib/FingerTemplate.h"

#include <cstdint>

struct Extraction {
    FingerTemplate templ;
    bool usable = false; // enough minutiae to match on
};

Extraction extractTemplate(const std::uint8_t *image, int width, int height);
