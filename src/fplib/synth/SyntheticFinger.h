#pragma once

// Synthetic fingerprints for the simulated scanner, the tests and the
// benchmarks. A finger is a ridge pattern drawn from a seed: a smooth
// carrier phase (whorl or arch shape) plus spiral phase points, each of
// which is a ridge ending or bifurcation, so every finger has real,
// known minutiae. An Impression places the finger on the sensor with a
// shift, a rotation, a little skin stretch and noise, and renders it as
// 8-bit grey (dark ridges on a light background, 500 dpi). Pure
// computation, no shared state: safe to use from any thread.

#include "fplib/synth/Impression.h"

#include <cstdint>
#include <vector>

class SyntheticFinger
{
  public:
    struct Point {
        double x;
        double y;
    };

    explicit SyntheticFinger(std::uint32_t seed);

    // Writes width x height grey levels; the finger's centre lands at the
    // image centre moved by the impression's shift.
    void render(const Impression &impression, std::uint8_t *image, int width, int height) const;

    // The spiral points (the true minutiae) in finger coordinates, origin at
    // the finger's centre.
    const std::vector<Point> &minutiae() const { return m_points; }

  private:
    struct Spiral {
        Point at;
        double turn; // +1 or -1
    };

    double carrierPhase(double x, double y) const;
    double phase(double x, double y) const;

    bool m_whorl = false;
    double m_frequency = 0.0; // radians per pixel across the ridges
    Point m_centre{};
    double m_stretchX = 1.0;
    double m_stretchY = 1.0;
    double m_archHeight = 0.0;
    double m_archWidth = 1.0;
    double m_tilt = 0.0;
    std::vector<Spiral> m_spirals;
    std::vector<Point> m_points;
};
