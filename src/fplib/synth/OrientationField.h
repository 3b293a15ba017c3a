#pragma once

// The ridge direction over a generated finger, in finger coordinates
// (origin at the finger's centre, x to the right, y down, pixels at
// 500 dpi). Fingers with cores and deltas follow the zero-pole model:
// half the sum of the angles seen from the cores less half the sum seen
// from the deltas; an arch's ridges are level lines of a smooth bump. A
// gentle random warp keeps two fingers of one class apart.

#include "fplib/synth/FingerClass.h"
#include "fplib/synth/SmoothNoise.h"

#include <cstdint>
#include <vector>

class OrientationField
{
  public:
    struct Point {
        double x;
        double y;
    };

    OrientationField(FingerClass fingerClass, std::uint32_t seed);

    // The ridge direction at (x, y), radians modulo pi.
    double at(double x, double y) const;

    const std::vector<Point> &cores() const { return m_cores; }
    const std::vector<Point> &deltas() const { return m_deltas; }

  private:
    double archAt(double x, double y) const;

    FingerClass m_class;
    std::vector<Point> m_cores;
    std::vector<Point> m_deltas;
    double m_base = 0.0; // direction far from the singular points
    double m_archHeight = 0.0;
    double m_archWidth = 1.0;
    double m_archTop = 0.0;
    SmoothNoise m_warp;
    double m_warpAmount = 0.0;
};
