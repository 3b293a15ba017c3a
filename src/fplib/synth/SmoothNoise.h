#pragma once

// A smooth random field over the plane: values in [-1, 1] that change
// over about `cell` pixels, drawn from a seed. Hashes its lattice rather
// than storing it, so it costs nothing to make and is safe to share
// between threads.

#include <cstdint>

class SmoothNoise
{
  public:
    SmoothNoise(std::uint32_t seed, double cell);

    double at(double x, double y) const;

  private:
    double lattice(std::int64_t i, std::int64_t j) const;

    std::uint32_t m_seed;
    double m_scale; // lattice steps per pixel
};
