/*
 * Places the singular points or the arch bump of one finger at random and computes the ridge angle
 * at a point from them. The constructor does the drawing, and its order of draws fixes what a seed
 * yields. Afterwards at() adds a base angle, the warp and either the arch's angle or the core and
 * delta terms, without changing any state.
 */
#include "fplib/synth/OrientationField.h"

#include <cmath>
#include <random>

OrientationField::OrientationField(FingerClass fingerClass, std::uint32_t seed)
    : m_class(fingerClass), m_warp(seed ^ 0x5bd1e995u, 110.0)
{
    std::mt19937 rng(seed);
    auto uniform = [&rng](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(rng);
    };
    // Braces evaluate left to right, so x is drawn before y; plain function arguments would leave
    // that order open. An arch draws the point too, and its later values depend on that.
    const Point core{uniform(-25.0, 25.0), uniform(-60.0, -10.0)};
    switch (fingerClass) {
    case FingerClass::Arch:
        m_archWidth = uniform(45.0, 80.0);
        m_archHeight = uniform(0.5, 1.1) * m_archWidth;
        m_archTop = uniform(-50.0, 10.0);
        break;
    case FingerClass::TentedArch:
        m_cores.push_back(core);
        m_deltas.push_back({core.x + uniform(-12.0, 12.0), core.y + uniform(35.0, 60.0)});
        break;
    case FingerClass::LeftLoop:
    case FingerClass::RightLoop: {
        // y grows downwards, so the delta lies below the core: to its right for a left loop, to
        // its left for a right loop.
        const double side = fingerClass == FingerClass::LeftLoop ? 1.0 : -1.0;
        m_cores.push_back(core);
        m_deltas.push_back({core.x + side * uniform(60.0, 105.0), core.y + uniform(70.0, 115.0)});
        break;
    }
    case FingerClass::Whorl: {
        const double lean = uniform(-0.5, 0.5);
        const double apart = uniform(10.0, 24.0);
        // The cores lie on opposite sides of the drawn point, 20 to 48 pixels from each other;
        // with lean 0 one is straight above the other.
        m_cores.push_back({core.x - apart * std::sin(lean), core.y - apart * std::cos(lean)});
        m_cores.push_back({core.x + apart * std::sin(lean), core.y + apart * std::cos(lean)});
        m_deltas.push_back({core.x - uniform(75.0, 115.0), core.y + uniform(80.0, 125.0)});
        m_deltas.push_back({core.x + uniform(75.0, 115.0), core.y + uniform(80.0, 125.0)});
        break;
    }
    }
    m_base = uniform(-0.15, 0.15);
    m_warpAmount = uniform(0.08, 0.2);
}

double OrientationField::archAt(double x, double y) const
{
    // Ridges are the level lines of phi = y + bump(x, y): the tangent is
    // perpendicular to phi's gradient.
    const double w2 = m_archWidth * m_archWidth;
    const double across = std::exp(-x * x / (2.0 * w2));
    const double dy = y - m_archTop;
    const double along = std::exp(-dy * dy / (2.0 * 9.0 * w2));
    const double bump = m_archHeight * across * along;
    const double phiX = -bump * x / w2;
    const double phiY = 1.0 - bump * dy / (9.0 * w2);
    // The tangent is (phiY, -phiX). The height is at most 1.1 widths, so the bump takes at most
    // about 0.22 from phiY, which stays positive and keeps the angle within a quarter turn of
    // horizontal. At x = 0 it is exactly 0.
    return std::atan2(-phiX, phiY);
}

// A full circle round a core changes the sum by pi, which is the same ridge direction, so the jump
// in atan2 leaves no seam. The sum is not reduced to one half turn; whoever uses it must do that.
double OrientationField::at(double x, double y) const
{
    double theta = m_base + m_warpAmount * m_warp.at(x, y);
    if (m_class == FingerClass::Arch)
        return theta + archAt(x, y);
    for (const Point &c : m_cores)
        theta += 0.5 * std::atan2(y - c.y, x - c.x);
    for (const Point &d : m_deltas)
        theta -= 0.5 * std::atan2(y - d.y, x - d.x);
    return theta;
}
