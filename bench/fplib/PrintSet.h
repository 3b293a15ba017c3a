#pragma once

// The templates of a set of synthetic fingers, several captures each,
// extracted through the library's backend.

#include "fplib/FpLib.h"
#include "fplib/synth/FingerClass.h"
#include "fplib/synth/RealisticFinger.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class Workers;

using Template = std::array<std::uint8_t, kFpmTemplateSize>;

struct Capture {
    Template templ{};
    bool usable = false; // the extraction returned 0
    bool harsh = false;
};

struct PrintFinger {
    std::optional<FingerClass> fingerClass; // none for the present generator's fingers
    std::vector<Capture> captures;
};

using PrintSet = std::vector<PrintFinger>;

// Fingers of the realistic generator: seeds firstSeed.., captures drawn
// from firstSeed * 100 + capture with the capture's harshness.
struct RealisticPlan {
    int fingers = 0;
    std::uint32_t firstSeed = 0;
    RidgeSpacing spacing;
    std::vector<double> harshness; // one per capture
};

PrintSet realisticSet(const RealisticPlan &plan, const Workers &workers);

// Fingers of the present generator, as the simulated scanner draws them.
PrintSet syntheticSet(int fingers, int captures, std::uint32_t firstSeed, const Workers &workers);
