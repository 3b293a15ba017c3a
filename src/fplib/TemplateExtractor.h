#pragma once

// From a captured image to a template: the minutiae from the chosen
// source (MinutiaeSource.h), each with its direction and kind, the ridge
// analysis their quality and the image's; minutiae at the print's border
// (where the ridges end because the skin does) are dropped.
// CaptureJudgement.h judges a capture.

#include "fplib/FingerTemplate.h"
#include "fplib/MinutiaeSource.h"

#include <cstdint>

struct Extraction {
    FingerTemplate templ;
    bool usable = false; // enough minutiae to match on
};

Extraction extractTemplate(const std::uint8_t *image, int width, int height,
                           MinutiaeSource source = kDefaultMinutiaeSource);
