#pragma once

// A template made ready for matching: its minutiae as points with a ridge
// orientation, and every pair of nearby minutiae described by what a
// rotation and a shift of the finger do not change (the pair's length and
// the angles of both ridges to the line between them), sorted by length.

#include "fplib/FingerTemplate.h"

#include <vector>

struct PreparedPrint {
    struct Point {
        float x;
        float y;
        float theta; // ridge orientation, [0, pi)
    };
    struct Pair {
        float length;
        float angle;     // direction from `from` to `to`
        float alphaFrom; // orientation of `from` relative to the line, [0, pi)
        float alphaTo;
        unsigned char from;
        unsigned char to;
    };

    std::vector<Point> points;
    std::vector<Pair> pairs; // both orders of each pair, by ascending length

    explicit PreparedPrint(const FingerTemplate &templ);
};
