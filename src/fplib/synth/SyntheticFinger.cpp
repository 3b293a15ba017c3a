/*
 * Describes a finger as a phase function whose cosine is the ridge pattern. The constructor draws
 * the carrier's shape and scatters points over the contact ellipse, each with a spiral turning one
 * way or the other. phase adds the spirals to the carrier, which makes a ridge begin or end at
 * each point. render maps the image's pixels back to finger coordinates, evaluates the phase there
 * and turns it into grey by skin state, contact and noise. After construction the finger is only
 * read.
 */
#include "fplib/synth/SyntheticFinger.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace
{
constexpr double kPi = std::numbers::pi;

// The finger's contact area: an ellipse a little larger than a small
// sensor, so the print fills the frame except for its corners.
constexpr double kHalfWidth = 150.0;
constexpr double kHalfHeight = 190.0;
constexpr double kEdge = 6.0; // pixels over which the print fades out
constexpr double kBackground = 245.0;

// Signed distance-like measure to the ellipse border, in pixels (> 0 inside).
// atan2 to some 1e-5 radians, a few times faster than the library's; the
// spiral sum calls it for every point of every pixel.
double fastAtan2(double y, double x)
{
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    // Both zero would divide 0 by 0 below.
    if (ax == 0.0 && ay == 0.0)
        return 0.0;
    // The polynomial holds only for ratios from 0 to 1, so the angle is folded into the first
    // eighth of the circle and unfolded afterwards. For y = 1, x = -1 the ratio is 1, r is pi/4,
    // and the negative x turns it into 3 pi/4.
    const double a = std::min(ax, ay) / std::max(ax, ay);
    const double s = a * a;
    double r =
        ((((-0.0117212 * s + 0.05265332) * s - 0.11643287) * s + 0.19354346) * s - 0.33262347) * s *
            a +
        0.99997726 * a;
    if (ay > ax)
        r = kPi / 2 - r;
    if (x < 0)
        r = kPi - r;
    return y < 0 ? -r : r;
}

double insideEllipse(double x, double y)
{
    const double r = std::hypot(x / kHalfWidth, y / kHalfHeight);
    // Gives 150 at the centre, 0 on the border and negative values outside; halfway out along x,
    // at 75, it gives 75.
    return (1.0 - r) * std::min(kHalfWidth, kHalfHeight);
}

double coverage(const Impression &impression, double x, double y)
{
    double inside = insideEllipse(x, y);
    // A partial print starts at x = 30 and reaches full contact at x = 36, as the edge fades over
    // 6 pixels.
    if (impression.skin == Impression::Skin::Partial)
        inside = std::min(inside, x - 30.0); // only the right part touches
    return std::clamp(inside / kEdge, 0.0, 1.0);
}
} // namespace

SyntheticFinger::SyntheticFinger(std::uint32_t seed)
{
    std::mt19937 rng(seed * 2654435761u + 12345u);
    auto uniform = [&rng](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(rng);
    };
    m_whorl = uniform(0.0, 1.0) < 0.5;
    // Radians per pixel: a ridge spacing of 10 pixels gives about 0.63.
    m_frequency = 2.0 * kPi / uniform(8.5, 10.5);
    m_centre = {uniform(-30.0, 30.0), uniform(-40.0, 30.0)};
    m_stretchX = uniform(0.8, 1.0);
    m_stretchY = uniform(0.6, 0.9);
    m_archWidth = uniform(50.0, 90.0);
    m_archHeight = uniform(0.2, 0.6) * m_archWidth;
    m_tilt = uniform(-0.3, 0.3);

    const int count = static_cast<int>(uniform(32.0, 46.0));
    // Aims for 32 to 45 points. The limit on attempts ends the loop even when the spacing rules
    // leave no room, so there may be fewer points than count.
    for (int attempt = 0; attempt < 2000 && static_cast<int>(m_points.size()) < count; ++attempt) {
        const Point p{uniform(-140.0, 140.0), uniform(-180.0, 180.0)};
        // Keeps points clear of the fading edge, where an ending could not be told from the
        // border.
        if (insideEllipse(p.x, p.y) < 12.0)
            continue;
        // The rings of a whorl are tightest round its centre, so no point is placed within 24
        // pixels of it.
        if (m_whorl && std::hypot(p.x - m_centre.x, p.y - m_centre.y) < 24.0)
            continue;
        const bool crowded = std::any_of(m_points.begin(), m_points.end(), [&p](const Point &q) {
            return std::hypot(p.x - q.x, p.y - q.y) < 18.0;
        });
        if (crowded)
            continue;
        m_points.push_back(p);
        // Added together with the point, so both vectors share their indices. The turn is drawn
        // only for accepted points.
        m_spirals.push_back({p, uniform(0.0, 1.0) < 0.5 ? 1.0 : -1.0});
    }
}

// A whorl's phase grows with the scaled distance from the centre, which gives elliptical rings.
// Otherwise it grows across tilted lines that a bump bends round the centre.
double SyntheticFinger::carrierPhase(double x, double y) const
{
    const double dx = x - m_centre.x;
    const double dy = y - m_centre.y;
    if (m_whorl)
        return m_frequency * std::hypot(dx * m_stretchX, dy * m_stretchY);
    const double across = y * std::cos(m_tilt) + x * std::sin(m_tilt);
    // The bump reaches further along y than along x: 4.5 is 2 * 1.5 squared, a spread of 1.5
    // widths.
    const double bump = m_archHeight * std::exp(-dx * dx / (2.0 * m_archWidth * m_archWidth)) *
                        std::exp(-dy * dy / (4.5 * m_archWidth * m_archWidth));
    return m_frequency * (across - bump);
}

// Going once round a point adds or takes 2 pi, exactly one ridge. The jump of atan2 is also 2 pi,
// so the cosine hides it.
double SyntheticFinger::phase(double x, double y) const
{
    double psi = carrierPhase(x, y);
    for (const Spiral &s : m_spirals)
        psi += s.turn * fastAtan2(y - s.at.y, x - s.at.x);
    return psi;
}

void SyntheticFinger::render(const Impression &impression, std::uint8_t *image, int width,
                             int height) const
{
    std::mt19937 rng(impression.noiseSeed);
    std::normal_distribution<double> noise(0.0, impression.noise > 0.0 ? impression.noise : 1.0);
    const double cosR = std::cos(-impression.rotation);
    const double sinR = std::sin(-impression.rotation);

    double mean = 128.0;
    double amplitude = 100.0;
    // Raises the cosine before squashing, so heavier pressure makes broader ridges. Wet and dry
    // skin replace it, and pressure then has no effect: wet skin is darker than the mean where the
    // cosine exceeds -0.9, dry skin where it exceeds 0.6.
    double bias = 0.35 * impression.pressure;
    if (impression.skin == Impression::Skin::Wet) {
        mean = 70.0;
        amplitude = 30.0;
        bias = 0.9;
    } else if (impression.skin == Impression::Skin::Dry) {
        mean = 215.0;
        amplitude = 18.0;
        bias = -0.6;
    }

    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const double u = col - width / 2.0 - impression.shiftX;
            const double v = row - height / 2.0 - impression.shiftY;
            double x = u * cosR - v * sinR;
            double y = u * sinR + v * cosR;
            // The order matters: the y step uses the x already moved here.
            x += impression.stretch * std::sin(y / 29.0 + 1.3);
            y += impression.stretch * std::sin(x / 25.0 + 0.4);

            const double touch = coverage(impression, x, y);
            double grey = kBackground;
            if (touch > 0.0) {
                // On normal skin without pressure a ridge centre gives tanh(1.8) = 0.95, so grey
                // 33, and a valley 223.
                const double ridge = std::tanh(1.8 * (std::cos(phase(x, y)) + bias));
                grey = touch * (mean - amplitude * ridge) + (1.0 - touch) * kBackground;
            }
            // Noise also falls on the bare background and can pass either end of the range, so the
            // clamp has to come after it.
            if (impression.noise > 0.0)
                grey += noise(rng);
            image[row * width + col] =
                static_cast<std::uint8_t>(std::clamp(std::lround(grey), 0L, 255L));
        }
    }
}
