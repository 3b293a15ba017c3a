/*
 * Draws one capture from the seed, with harshness widening the ranges and raising the odds of
 * partial contact, a cut, bad skin and smudges. One generator serves all draws in order, and the
 * optional ones take extra values, so a shrunken or cut contact also changes what is drawn after
 * it.
 */
#include "fplib/synth/RealisticImpression.h"

#include <numbers>
#include <random>

RealisticImpression RealisticImpression::random(std::uint32_t seed, double harshness)
{
    std::mt19937 rng(seed * 747796405u + 2891336453u);
    auto uniform = [&rng](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(rng);
    };
    // With p = 0 this is never true, yet it still uses up a draw.
    auto chance = [&uniform](double p) { return uniform(0.0, 1.0) < p; };
    const double h = harshness;
    RealisticImpression impression;
    impression.shiftX = uniform(-1.0, 1.0) * (10.0 + 25.0 * h);
    impression.shiftY = uniform(-1.0, 1.0) * (10.0 + 25.0 * h);
    impression.rotation = uniform(-1.0, 1.0) * (6.0 + 14.0 * h) * std::numbers::pi / 180.0;
    impression.distortion = uniform(1.0 + h, 2.0 + 4.0 * h);
    impression.pressure = uniform(-0.4, 0.4);
    impression.noise = uniform(4.0, 8.0 + 8.0 * h);

    impression.contactX = uniform(-15.0, 15.0);
    impression.contactY = uniform(-15.0, 15.0);
    double shrink = 1.0;
    if (chance(0.5 * h))
        shrink = uniform(0.6, 0.85);
    impression.contactHalfWidth = uniform(125.0, 150.0) * shrink;
    impression.contactHalfHeight = uniform(160.0, 190.0) * shrink;
    if (chance(0.35 * h)) {
        impression.cut = true;
        impression.cutAngle = uniform(-std::numbers::pi, std::numbers::pi);
        impression.cutDistance = uniform(30.0, 80.0);
    }

    // One draw decides between the states: at harshness 1, 20% are wet, 25% dry and 55% normal; at
    // 0 all are normal.
    const double skin = uniform(0.0, 1.0);
    if (skin < 0.2 * h)
        impression.skin = Skin::Wet;
    else if (skin < 0.45 * h)
        impression.skin = Skin::Dry;
    // The cast drops the fraction, so 1, 2 and 3 blots are about equally likely.
    impression.smudges = chance(0.4 * h) ? static_cast<int>(uniform(1.0, 3.99)) : 0;
    impression.seed = static_cast<std::uint32_t>(rng());
    return impression;
}
