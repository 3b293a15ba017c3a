#pragma once

// From a captured image to a template: libfprint finds the minutiae, the
// ridge analysis gives each its direction and quality and the image its
// quality; minutiae at the print's border (where the ridges end because
// the skin does) are dropped. CaptureJudgement.h judges a capture.

#include "fplib/FingerTemplate.h"

#include <cstdint>

struct Extraction {
    FingerTemplate templ;
    bool usable = false; // enough minutiae to match on
};

Extraction extractTemplate(const std::uint8_t *image, int width, int height);
