/*
 * Computes, on a grid of square pixel blocks, the direction of the ridges, how strongly the
 * gradients agree on it and whether the block holds print. The constructor does all the work in
 * two passes: it first sums gradient products and grey values per block, then pools the gradient
 * sums of neighbouring blocks to derive each block's values and the averages over the print. The
 * later lookups only read these stored results, and the quality figure combines the averages.
 */
#include "fplib/RidgeAnalysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// A block holds print when its grey levels vary and flow in one direction
// as ridges do; noise varies without a direction, flat blocks not at all.
constexpr double kMinRidgeDeviation = 8.0;
// Compared with the coherence pooled over the neighbouring blocks, whereas the deviation above is
// the block's own.
constexpr double kMinRidgeCoherence = 0.3;

// The gradient is summed as a vector of twice its angle, because the two flanks of a ridge have
// opposite gradients that would cancel: gx = 3 and gx = -3 both add 9 to xx.
struct BlockSums {
    double xx = 0.0;     // sum of gx^2 - gy^2
    double xy = 0.0;     // sum of 2 gx gy
    double energy = 0.0; // sum of gx^2 + gy^2
    double grey = 0.0;
    double greySquared = 0.0;
    int pixels = 0;
};
} // namespace

RidgeAnalysis::RidgeAnalysis(const std::uint8_t *image, int width, int height)
    : m_columns(std::max(0, width / kBlock)), m_rows(std::max(0, height / kBlock))
{
    const int blocks = m_columns * m_rows;
    std::vector<BlockSums> sums(static_cast<std::size_t>(blocks));
    auto at = [&](int x, int y) { return static_cast<double>(image[y * width + x]); };
    // The gradient reads one pixel on each side, so the outermost pixels are left out, as is any
    // strip beyond the last whole block. A width of 100 gives 6 columns, and x runs from 1 to 94.
    for (int y = 1; y + 1 < m_rows * kBlock && y + 1 < height; ++y) {
        for (int x = 1; x + 1 < m_columns * kBlock && x + 1 < width; ++x) {
            const double gx = (at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1)) -
                              (at(x - 1, y - 1) + 2 * at(x - 1, y) + at(x - 1, y + 1));
            const double gy = (at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1)) -
                              (at(x - 1, y - 1) + 2 * at(x, y - 1) + at(x + 1, y - 1));
            BlockSums &s = sums[static_cast<std::size_t>(blockIndex(x, y))];
            s.xx += gx * gx - gy * gy;
            s.xy += 2.0 * gx * gy;
            s.energy += gx * gx + gy * gy;
            s.grey += at(x, y);
            s.greySquared += at(x, y) * at(x, y);
            ++s.pixels;
        }
    }

    m_orientation.assign(static_cast<std::size_t>(blocks), 0.0);
    m_coherence.assign(static_cast<std::size_t>(blocks), 0.0);
    m_foreground.assign(static_cast<std::size_t>(blocks), false);
    int foreground = 0;
    double greySum = 0.0;
    double deviationSum = 0.0;
    double coherenceSum = 0.0;
    for (int row = 0; row < m_rows; ++row) {
        for (int col = 0; col < m_columns; ++col) {
            // Average the doubled-angle gradient vectors over 3 x 3 blocks so
            // that one noisy block does not turn its minutiae.
            double xx = 0.0;
            double xy = 0.0;
            double energy = 0.0;
            for (int r = std::max(0, row - 1); r <= std::min(m_rows - 1, row + 1); ++r)
                for (int c = std::max(0, col - 1); c <= std::min(m_columns - 1, col + 1); ++c) {
                    const BlockSums &n = sums[static_cast<std::size_t>(r * m_columns + c)];
                    xx += n.xx;
                    xy += n.xy;
                    energy += n.energy;
                }
            const auto index = static_cast<std::size_t>(row * m_columns + col);
            const double gradient = 0.5 * std::atan2(xy, xx);
            // Ridges run at right angles to the gradient, hence the half pi; the further pi keeps
            // the argument of fmod positive. A purely horizontal gradient (angle 0) gives pi / 2,
            // a vertical ridge.
            m_orientation[index] = std::fmod(gradient + 1.5 * std::numbers::pi, std::numbers::pi);
            // The length of the summed vector cannot exceed the energy, which keeps the ratio
            // within 0 .. 1; it reaches 1 only when all the gradients share one axis. A flat area
            // has no energy and gets 0.
            m_coherence[index] = energy > 0.0 ? std::hypot(xx, xy) / energy : 0.0;

            const BlockSums &s = sums[index];
            if (s.pixels == 0)
                continue;
            // Mean and deviation come from this block alone, so a flat block beside the print is
            // not lifted by its neighbours. Rounding can push the variance just below zero, and
            // the max keeps sqrt from returning NaN.
            const double mean = s.grey / s.pixels;
            const double deviation =
                std::sqrt(std::max(0.0, s.greySquared / s.pixels - mean * mean));
            if (deviation >= kMinRidgeDeviation && m_coherence[index] >= kMinRidgeCoherence) {
                m_foreground[index] = true;
                ++foreground;
                greySum += mean;
                deviationSum += deviation;
                coherenceSum += m_coherence[index];
            }
        }
    }
    if (blocks > 0)
        m_foregroundFraction = static_cast<double>(foreground) / blocks;
    // Without any print block the averages stay at their initial 0.
    if (foreground > 0) {
        m_foregroundMean = greySum / foreground;
        m_foregroundContrast = deviationSum / foreground;
        m_meanCoherence = coherenceSum / foreground;
    }
}

int RidgeAnalysis::blockIndex(int x, int y) const
{
    // Pixels outside the grid take the nearest block. With an empty grid this still returns 0, so
    // callers must check that their array has entries before indexing.
    const int col = std::clamp(x / kBlock, 0, std::max(0, m_columns - 1));
    const int row = std::clamp(y / kBlock, 0, std::max(0, m_rows - 1));
    return row * m_columns + col;
}

double RidgeAnalysis::orientationAt(int x, int y) const
{
    return m_orientation.empty() ? 0.0 : m_orientation[static_cast<std::size_t>(blockIndex(x, y))];
}

double RidgeAnalysis::coherenceAt(int x, int y) const
{
    return m_coherence.empty() ? 0.0 : m_coherence[static_cast<std::size_t>(blockIndex(x, y))];
}

bool RidgeAnalysis::printAt(int x, int y) const
{
    return !m_foreground.empty() && m_foreground[static_cast<std::size_t>(blockIndex(x, y))];
}

bool RidgeAnalysis::wellInside(int x, int y) const
{
    if (m_foreground.empty())
        return false;
    // Not clamped, unlike blockIndex: in a 100 pixel wide image x = 98 gives column 6, which does
    // not exist, and only column 5 is judged.
    const int col = x / kBlock;
    const int row = y / kBlock;
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = col - 1; c <= col + 1; ++c) {
            if (r < 0 || c < 0 || r >= m_rows || c >= m_columns)
                continue; // the frame's edge is no print border
            if (!m_foreground[static_cast<std::size_t>(r * m_columns + c)])
                return false;
        }
    return true;
}

int RidgeAnalysis::quality() const
{
    // Coherence of clean ridges lies around 0.5 .. 0.8 for 3 x 3 blocks;
    // below 0.15 there is no ridge flow to speak of.
    const double flow = std::clamp((m_meanCoherence - 0.15) / 0.45, 0.0, 1.0);
    // Ridges of a good print differ from their valleys by some 40 grey levels.
    const double contrast = std::clamp(m_foregroundContrast / 45.0, 0.0, 1.0);
    // The factors multiply, so one poor factor pulls the whole figure down. A fraction of 0.8, a
    // coherence of 0.42 (flow 0.6) and a contrast of 36 (0.8) give 38.
    return static_cast<int>(std::lround(100.0 * m_foregroundFraction * flow * contrast));
}
