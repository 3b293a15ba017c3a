/*
 * Computes smooth noise by hashing the four lattice points round a position and blending their
 * values, so a position gives the same result in whatever order it is asked for.
 */
#include "fplib/synth/SmoothNoise.h"

#include <cmath>

namespace
{
// The slope is 0 at both ends, so neighbouring cells join without a crease; 0.25 maps to 0.156.
double smoothStep(double t)
{
    return t * t * (3.0 - 2.0 * t);
}
} // namespace

SmoothNoise::SmoothNoise(std::uint32_t seed, double cell) : m_seed(seed), m_scale(1.0 / cell) {}

double SmoothNoise::lattice(std::int64_t i, std::int64_t j) const
{
    // A 64-bit mix of the lattice point and the seed (splitmix finaliser).
    auto h = static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull ^
             static_cast<std::uint64_t>(j) * 0xC2B2AE3D27D4EB4Full ^ m_seed;
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    // The top 53 bits fit a double exactly; scaling by 2 / 2^53 and subtracting 1 gives values
    // from -1 to just below 1.
    return static_cast<double>(h >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

double SmoothNoise::at(double x, double y) const
{
    const double u = x * m_scale;
    const double v = y * m_scale;
    // floor, not a cast, keeps cells even across zero: -0.3 falls in cell -1 with fraction 0.7.
    const double fu = std::floor(u);
    const double fv = std::floor(v);
    const auto i = static_cast<std::int64_t>(fu);
    const auto j = static_cast<std::int64_t>(fv);
    const double a = smoothStep(u - fu);
    const double b = smoothStep(v - fv);
    const double top = lattice(i, j) + a * (lattice(i + 1, j) - lattice(i, j));
    const double bottom = lattice(i, j + 1) + a * (lattice(i + 1, j + 1) - lattice(i, j + 1));
    return top + b * (bottom - top);
}
