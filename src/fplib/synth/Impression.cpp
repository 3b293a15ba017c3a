/*
 * Draws one capture's values from a single generator, so adding or reordering a draw changes the
 * values drawn after it; the skin keeps its default.
 */
#include "fplib/synth/Impression.h"

#include <numbers>
#include <random>

Impression Impression::random(std::uint32_t seed)
{
    std::mt19937 rng(seed);
    auto uniform = [&rng](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(rng);
    };
    Impression impression;
    impression.shiftX = uniform(-12.0, 12.0);
    impression.shiftY = uniform(-12.0, 12.0);
    // Drawn in degrees, kept in radians: 10 degrees becomes about 0.175.
    impression.rotation = uniform(-10.0, 10.0) * std::numbers::pi / 180.0;
    impression.stretch = uniform(0.0, 2.0);
    impression.noise = uniform(6.0, 14.0);
    impression.pressure = uniform(-0.3, 0.3);
    impression.noiseSeed = static_cast<std::uint32_t>(rng());
    return impression;
}
