#pragma once

// False matches and false non-matches of FPMMatchForRegister at each
// level over every pair of captures of a print set, impostor pairs of one
// ridge class counted apart, genuine pairs with a harsh capture apart.

#include "PrintSet.h"

#include <array>
#include <cstddef>

class Workers;

struct ErrorRates {
    // How many pairs match at most up to level L (0 = at no level).
    using Histogram = std::array<std::size_t, 10>;
    Histogram genuine{};
    Histogram genuineHarsh{};
    Histogram impostor{};
    Histogram sameClass{};
    std::size_t unusable = 0; // captures whose extraction failed
    std::size_t captures = 0;

    static ErrorRates measure(const PrintSet &set, const Workers &workers);
    void print(const char *title) const;
};
