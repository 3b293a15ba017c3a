#pragma once

// Grows a ridge pattern from noise: each round filters the picture with
// the Gabor-like kernel of the local ridge direction and spacing and
// squashes the result back to [-1, 1]. Ridges line up with the field
// and, where the field bends or the spacing changes, end or fork on
// their own, as a real finger's do.

#include <cstdint>
#include <vector>

class RidgeGrowth
{
  public:
    struct Field {
        int width = 0;
        int height = 0;
        std::vector<float> direction;   // ridge direction, radians modulo pi
        std::vector<float> period;      // ridge spacing, pixels
        std::vector<std::uint8_t> grow; // 1 where ridges are grown
    };

    // Ridge values in [-1, 1] (+1 = ridge centre), 0 outside the grown area.
    static std::vector<float> grow(const Field &field, std::uint32_t seed, int rounds);
};
