#pragma once

// Minutiae read off a ridge skeleton by the crossing number of each line
// pixel: 1 where a ridge ends, 3 where it forks. The direction follows the
// convention of FingerTemplate.h: the way the ridge runs out of an ending
// (from the line behind it to its end), and at a fork the way the valley
// between the two branches runs out, which is along the third branch, the
// one the others leave together. Pure computation.

#include "fplib/RidgeSkeleton.h"

#include <cstdint>
#include <vector>

struct FoundMinutia {
    int x = 0;
    int y = 0;
    std::uint8_t kind = 0;  // 1 ending, 2 bifurcation
    double direction = 0.0; // radians, [0, 2 pi), image axes (y down)
};

// Every ending and fork of `skeleton`, the direction measured over
// `traceSteps` pixels of line.
std::vector<FoundMinutia> skeletonMinutiae(const RidgeSkeleton &skeleton, int traceSteps);
