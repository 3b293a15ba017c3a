#pragma once

// False minutiae that thinning leaves and no finger has, removed in
// pairs: a short spur off a ridge (an ending and its fork), a bridge or a
// small hole between two ridges (two forks on one short line), a short
// piece of ridge or a dot (two endings on one short line), a ridge broken
// by a crease or dry skin (two endings that face each other across a
// short gap), clusters of minutiae closer than ridges lie, and endings
// where the frame cuts the ridges. Distances are shares of the print's
// ridge period. Pure computation.

#include "fplib/RidgeSkeleton.h"
#include "fplib/SkeletonMinutiae.h"

#include <vector>

std::vector<FoundMinutia> removeFalseMinutiae(const std::vector<FoundMinutia> &found,
                                              const RidgeSkeleton &skeleton, double period);
