#pragma once

// The sense and kind of a minutia, read off the ridges around it: a small
// window of the image is binarised at its own mean grey, ridges and
// valleys are thinned to lines one pixel wide, and the line end nearest
// the minutia tells its kind (the end of a ridge line is a ridge ending,
// the end of a valley line a bifurcation, where the valley between the two
// branches stops). Following that line back gives the direction: the way
// the ridge runs out of an ending, the valley out of a bifurcation. Pure
// computation over one image.

#include <cstdint>

struct MinutiaShape {
    double direction = 0.0; // radians, [0, 2 pi), image axes (y down)
    std::uint8_t kind = 0;  // 0 unknown, 1 ending, 2 bifurcation
};

// `orientation` is the ridge orientation at (x, y) in [0, pi); the result's
// direction is that orientation with the sense the skeleton shows, or the
// skeleton's own direction where the two disagree much. Without a line end
// near the minutia the kind stays unknown and the sense is read from the
// grey levels along the orientation.
MinutiaShape minutiaShape(const std::uint8_t *image, int width, int height, int x, int y,
                          double orientation);
