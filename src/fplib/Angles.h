#pragma once

// Angles of minutiae in radians, image axes (y down).

#include <algorithm>
#include <cmath>
#include <numbers>

// An angle of a few turns at most brought into [0, period), without the
// cost of fmod on the matcher's paths.
inline float wrapTo(float angle, float period)
{
    while (angle >= period)
        angle -= period;
    while (angle < 0.0f)
        angle += period;
    return angle;
}

// `angle` as a whole turn, in [0, 2 pi).
inline double wholeTurn(double angle)
{
    const double a = std::fmod(angle, 2.0 * std::numbers::pi);
    return a < 0.0 ? a + 2.0 * std::numbers::pi : a;
}

// How far apart two directions are, 0 .. pi.
inline double turnGap(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 2.0 * std::numbers::pi);
    return std::min(d, 2.0 * std::numbers::pi - d);
}

// A minutia's direction from the ridge orientation there (in [0, pi)) and
// the direction its own lines show: the orientation, smoothed over the
// neighbourhood, with the lines' sense; the lines' direction alone where
// the two disagree by more than `trusted` (near cores and deltas the
// orientation is smoothed away).
inline double directedOrientation(double orientation, double traced, double trusted)
{
    const double along = turnGap(orientation, traced) <= std::numbers::pi / 2
                             ? orientation
                             : orientation + std::numbers::pi;
    return wholeTurn(turnGap(along, traced) <= trusted ? along : traced);
}
