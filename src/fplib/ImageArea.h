#pragma once

// The part of the library's fixed image that a scanner's own pixels fill;
// the rest is padding. A capture is judged over this part only.

struct ImageArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ImageArea &) const = default;
};
