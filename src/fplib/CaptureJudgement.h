#pragma once

// Whether a capture shows a print worth extracting, judged over the
// scanner's own part of the image (ImageArea.h), so that the padding
// around a small sensor's image does not count as missing print: no
// finger, wet or dry skin, a print cut by an edge of that part (the finger
// is told to move away from the edge), a print too small, or a good one.
// Pure computation over one image.
//
// Directions are those of the image as the enrolment pane shows it: left
// is towards the first column, up towards the first row. A print cut at
// the left edge lies too far left, so the finger is told "move to right".

#include "fplib/ImageArea.h"

#include <cstdint>

// kFpmOk when the capture looks like a print; else a finger position
// (kFpmMoveLeftUp .. kFpmMoveRightDown), kFpmSmallPrint, kFpmTooWet,
// kFpmTooDry or kFpmNoFinger (FpLib.h).
int judgeCapture(const std::uint8_t *image, int width, int height, const ImageArea &area);
