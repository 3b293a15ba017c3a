/*
 * Turns a grey fingerprint image into a binary ridge map by filtering each pixel along and across
 * the local ridge direction. The ridge period is measured per block from the grey profile across
 * the ridges, and the block orientations are interpolated to one per pixel. These two results
 * select, for each pixel, a filter from a bank that is built once and shared. The filter then runs
 * as two passes, smoothing along the ridges first and applying a wave across them second, and the
 * sign of the response decides between ridge and valley.
 */
#include "fplib/RidgeEnhancement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace
{
constexpr double kPi = std::numbers::pi;
constexpr int kBlock = RidgeAnalysis::kBlock;

// Ridge periods at 500 dpi lie between some 5 and 15 pixels.
constexpr double kShortestPeriod = 5.0;
constexpr double kLongestPeriod = 15.0;
constexpr double kTypicalPeriod = 9.0;
// The grey profile across the ridges is taken this far on each side of a
// block's centre.
constexpr int kProfileRadius = 16;
// A profile repeats clearly when its correlation at the period reaches
// this share of its variance.
constexpr double kMinRepetition = 0.25;

// The filter bank: orientations and periods the filter is drawn for. The
// filter is separable along and across the ridges, so it runs as two
// passes of a line of taps each.
constexpr int kOrientations = 16;
constexpr double kPeriodStep = 0.5;
// 21 periods, 5.0 to 15.0 with both ends included; with 16 orientations the bank holds 336
// filters.
constexpr int kPeriods = static_cast<int>((kLongestPeriod - kShortestPeriod) / kPeriodStep) + 1;
constexpr int kRadius = 7;
constexpr int kTaps = 2 * kRadius + 1;
// Window widths as shares of the period: across the ridges it spans some
// two ridges; along them a little more, which closes breaks without
// flattening curved ridges.
constexpr double kAcross = 0.42;
constexpr double kAlong = 0.55;

struct Offset {
    int dx = 0;
    int dy = 0;
};

// A line of taps through the centre at angle `theta`, each at whole
// pixels, with its distance from the centre along the line.
struct Line {
    std::array<Offset, kTaps> at{};
    std::array<double, kTaps> distance{};
};

// Rounding moves a tap off the ideal line, so its distance is taken again from the rounded pixel
// and the weights fit the place really read. At 45 degrees k = 7 lands on (5, 5), at distance
// 7.07. No offset exceeds kRadius in x or y, which the margins in filter() rely on.
Line lineOfTaps(double theta)
{
    Line line;
    for (int k = -kRadius; k <= kRadius; ++k) {
        const auto i = static_cast<std::size_t>(k + kRadius);
        line.at[i] = {static_cast<int>(std::lround(k * std::cos(theta))),
                      static_cast<int>(std::lround(k * std::sin(theta)))};
        line.distance[i] = line.at[i].dx * std::cos(theta) + line.at[i].dy * std::sin(theta);
    }
    return line;
}

// `along` goes with `smooth` and `across` with `wave`, tap by tap.
struct Filter {
    Line along;
    Line across;
    std::array<float, kTaps> smooth{}; // along the ridges
    std::array<float, kTaps> wave{};   // across them
};

std::vector<Filter> filterBank()
{
    // Laid out by orientation, then period; filter() computes the same index, so the two must
    // change together.
    std::vector<Filter> bank(static_cast<std::size_t>(kOrientations * kPeriods));
    for (int o = 0; o < kOrientations; ++o)
        for (int p = 0; p < kPeriods; ++p) {
            const double theta = kPi * o / kOrientations;
            const double period = kShortestPeriod + kPeriodStep * p;
            Filter &f = bank[static_cast<std::size_t>(o * kPeriods + p)];
            f.along = lineOfTaps(theta);
            f.across = lineOfTaps(theta + kPi / 2);
            std::array<double, kTaps> envelope{};
            double weight = 0.0;
            double mean = 0.0;
            for (std::size_t k = 0; k < kTaps; ++k) {
                // The window widths are standard deviations of a Gaussian: at a period of 9 pixels
                // 4.95 along the ridges and 3.78 across. The weights are not scaled to sum to one,
                // since only the sign of the final response is used.
                const double b = f.along.distance[k] / (kAlong * period);
                f.smooth[k] = static_cast<float>(std::exp(-0.5 * b * b));
                const double a = f.across.distance[k];
                envelope[k] = std::exp(-0.5 * a * a / (kAcross * period * kAcross * period));
                weight += envelope[k];
                mean += envelope[k] * std::cos(2.0 * kPi * a / period);
            }
            // No response to a flat grey: the wave's mean under the window
            // is taken out.
            mean /= weight;
            for (std::size_t k = 0; k < kTaps; ++k)
                f.wave[k] = static_cast<float>(
                    envelope[k] * (std::cos(2.0 * kPi * f.across.distance[k] / period) - mean));
        }
    return bank;
}
} // namespace

// The grid has at least one block even for an image smaller than a block, so the clamps by column
// and row stay valid. RidgeAnalysis has no blocks then and reports no print, which leaves the
// binary image all 0.
RidgeEnhancement::RidgeEnhancement(const std::uint8_t *image, int width, int height,
                                   const RidgeAnalysis &ridges)
    : m_width(width), m_height(height), m_columns(std::max(1, width / kBlock)),
      m_rows(std::max(1, height / kBlock))
{
    measurePeriods(image, ridges);
    interpolateOrientation(ridges);
    // Must come last: it reads the block periods and the pixel orientations that the two calls
    // before it fill.
    filter(image, ridges);
}

double RidgeEnhancement::orientationAt(int x, int y) const
{
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    return m_orientation[static_cast<std::size_t>(y * m_width + x)];
}

void RidgeEnhancement::measurePeriods(const std::uint8_t *image, const RidgeAnalysis &ridges)
{
    constexpr int kBins = 2 * kProfileRadius + 1;
    // 0 stands for a block without a measured period, which cannot be mistaken for a result
    // because measured periods are at least kShortestPeriod.
    std::vector<double> measured(static_cast<std::size_t>(m_columns * m_rows), 0.0);
    for (int row = 0; row < m_rows; ++row)
        for (int col = 0; col < m_columns; ++col) {
            const int cx = col * kBlock + kBlock / 2;
            const int cy = row * kBlock + kBlock / 2;
            if (!ridges.printAt(cx, cy))
                continue;
            const double theta = ridges.orientationAt(cx, cy);
            // Unit vector across the ridges; projecting a pixel's offset onto it gives the pixel's
            // place in the profile, so all pixels along one ridge fall into the same bin.
            const double nx = -std::sin(theta);
            const double ny = std::cos(theta);
            // The grey profile across the ridges, over a square window.
            std::array<double, kBins> sum{};
            std::array<int, kBins> count{};
            for (int v = -kProfileRadius; v <= kProfileRadius; ++v)
                for (int u = -kProfileRadius; u <= kProfileRadius; ++u) {
                    const int x = cx + u;
                    const int y = cy + v;
                    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
                        continue;
                    // On slanted ridges the window's corners project beyond the profile, up to
                    // some 22 pixels at 45 degrees, and are dropped.
                    const long bin = std::lround(u * nx + v * ny) + kProfileRadius;
                    if (bin < 0 || bin >= kBins)
                        continue;
                    sum[static_cast<std::size_t>(bin)] += image[y * m_width + x];
                    ++count[static_cast<std::size_t>(bin)];
                }
            std::array<double, kBins> profile{};
            double mean = 0.0;
            int filled = 0;
            for (std::size_t b = 0; b < kBins; ++b)
                if (count[b] > 0) {
                    profile[b] = sum[b] / count[b];
                    mean += profile[b];
                    ++filled;
                }
            // An empty bin would count as a grey value of its own and distort the correlation.
            // This happens near the frame: in the first column, centre x = 8, vertical ridges
            // leave the bins beyond 8 pixels on one side empty. Such a block relies on its
            // neighbours' periods.
            if (filled < kBins)
                continue;
            mean /= filled;
            for (double &p : profile)
                p -= mean;
            auto correlation = [&profile](int lag) {
                double c = 0.0;
                for (int b = 0; b + lag < kBins; ++b)
                    c += profile[static_cast<std::size_t>(b)] *
                         profile[static_cast<std::size_t>(b + lag)];
                // Divided by the number of overlapping pairs, so that long lags, which have fewer
                // of them, compare fairly with short ones.
                return c / (kBins - lag);
            };
            const double variance = correlation(0);
            int bestLag = 0;
            // A flat profile has variance 0 and correlations of 0, and since the test below is
            // strict it yields no period.
            double best = kMinRepetition * variance;
            const int shortest = static_cast<int>(kShortestPeriod);
            const int longest = static_cast<int>(kLongestPeriod);
            std::array<double, 20> c{};
            // One lag more on each side than is accepted, because the peak test and the
            // interpolation read both neighbours. The array is indexed by the lag itself, here 4
            // to 16.
            for (int lag = shortest - 1; lag <= longest + 1; ++lag)
                c[static_cast<std::size_t>(lag)] = correlation(lag);
            for (int lag = shortest; lag <= longest; ++lag) {
                const auto l = static_cast<std::size_t>(lag);
                // Only a local maximum counts, so a correlation still falling from lag 0 is not
                // taken for a period. The highest peak wins, and of equal ones the shortest lag.
                if (c[l] > best && c[l] >= c[l - 1] && c[l] >= c[l + 1]) {
                    best = c[l];
                    bestLag = lag;
                }
            }
            if (bestLag == 0)
                continue;
            // The peak between whole lags.
            const auto l = static_cast<std::size_t>(bestLag);
            // Vertex of the parabola through the peak and its neighbours. Correlations of 0.5, 0.9
            // and 0.7 at lags 8, 9 and 10 give a curve of -0.6 and an offset of 0.17, a period of
            // 9.17. Three equal values have no curve and keep the whole lag.
            const double curve = c[l - 1] - 2.0 * c[l] + c[l + 1];
            const double offset = curve < 0.0 ? 0.5 * (c[l - 1] - c[l + 1]) / curve : 0.0;
            measured[static_cast<std::size_t>(row * m_columns + col)] =
                std::clamp(bestLag + offset, kShortestPeriod, kLongestPeriod);
        }

    // Each block takes the mean of the measured periods around it; where
    // none was measured, the print's mean.
    double total = 0.0;
    int known = 0;
    for (const double p : measured)
        if (p > 0.0) {
            total += p;
            ++known;
        }
    // With no period measured anywhere, the typical one stands in, so every block has a usable
    // period.
    m_meanPeriod = known > 0 ? total / known : kTypicalPeriod;
    m_blockPeriod.assign(measured.size(), m_meanPeriod);
    for (int row = 0; row < m_rows; ++row)
        for (int col = 0; col < m_columns; ++col) {
            // Reads `measured` and writes m_blockPeriod, so blocks already averaged do not feed
            // into later ones. Unmeasured neighbours are left out of the mean instead of pulling
            // it towards 0.
            double s = 0.0;
            int n = 0;
            for (int r = std::max(0, row - 1); r <= std::min(m_rows - 1, row + 1); ++r)
                for (int c = std::max(0, col - 1); c <= std::min(m_columns - 1, col + 1); ++c) {
                    const double p = measured[static_cast<std::size_t>(r * m_columns + c)];
                    if (p > 0.0) {
                        s += p;
                        ++n;
                    }
                }
            if (n > 0)
                m_blockPeriod[static_cast<std::size_t>(row * m_columns + col)] = s / n;
        }
}

double RidgeEnhancement::periodOfBlock(int x, int y) const
{
    const int col = std::clamp(x / kBlock, 0, m_columns - 1);
    const int row = std::clamp(y / kBlock, 0, m_rows - 1);
    return m_blockPeriod[static_cast<std::size_t>(row * m_columns + col)];
}

void RidgeEnhancement::interpolateOrientation(const RidgeAnalysis &ridges)
{
    // The doubled-angle vectors of the blocks, weighed by their coherence,
    // interpolated between block centres.
    std::vector<double> vx(static_cast<std::size_t>(m_columns * m_rows));
    // Doubling makes 0 and pi the same direction: blocks at 2 and 178 degrees become 4 and 356 and
    // blend to 0, where plain angles would average to 90.
    std::vector<double> vy(vx.size());
    for (int row = 0; row < m_rows; ++row)
        for (int col = 0; col < m_columns; ++col) {
            const int cx = col * kBlock + kBlock / 2;
            const int cy = row * kBlock + kBlock / 2;
            const double theta = ridges.orientationAt(cx, cy);
            // The floor lets a block without coherence still contribute a direction, though a weak
            // one that any clear neighbour outweighs.
            const double weight = std::max(0.05, ridges.coherenceAt(cx, cy));
            const auto i = static_cast<std::size_t>(row * m_columns + col);
            vx[i] = weight * std::cos(2.0 * theta);
            vy[i] = weight * std::sin(2.0 * theta);
        }
    m_orientation.assign(static_cast<std::size_t>(m_width * m_height), 0.0F);
    for (int y = 0; y < m_height; ++y) {
        // Position in units of blocks, 0 at the centre of the first. y = 20 gives 0.78, so row 1
        // weighs 78 percent and row 0 the rest. Pixels beyond the outermost centres are clamped
        // and take the border block's direction unblended.
        const double fy = std::clamp((y - kBlock / 2 + 0.5) / kBlock, 0.0, m_rows - 1.0);
        const int r0 = std::min(static_cast<int>(fy), m_rows - 1);
        const int r1 = std::min(r0 + 1, m_rows - 1);
        const double wy = fy - r0;
        for (int x = 0; x < m_width; ++x) {
            const double fx = std::clamp((x - kBlock / 2 + 0.5) / kBlock, 0.0, m_columns - 1.0);
            const int c0 = std::min(static_cast<int>(fx), m_columns - 1);
            const int c1 = std::min(c0 + 1, m_columns - 1);
            const double wx = fx - c0;
            auto blend = [&](const std::vector<double> &v) {
                auto at = [&](int r, int c) {
                    return v[static_cast<std::size_t>(r * m_columns + c)];
                };
                return (1 - wy) * ((1 - wx) * at(r0, c0) + wx * at(r0, c1)) +
                       wy * ((1 - wx) * at(r1, c0) + wx * at(r1, c1));
            };
            // Halving returns from the doubled angle to the range -pi / 2 .. pi / 2; negative
            // angles are moved up by pi, which is the same ridge direction.
            double theta = 0.5 * std::atan2(blend(vy), blend(vx));
            if (theta < 0.0)
                theta += kPi;
            m_orientation[static_cast<std::size_t>(y * m_width + x)] = static_cast<float>(theta);
        }
    }
}

void RidgeEnhancement::filter(const std::uint8_t *image, const RidgeAnalysis &ridges)
{
    // Built on the first call and only read afterwards. The pointers below point into it, so it
    // must never be resized.
    static const std::vector<Filter> bank = filterBank();
    // Each pixel's filter, by its orientation and its block's period.
    std::vector<const Filter *> filters(static_cast<std::size_t>(m_width * m_height));
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const auto i = static_cast<std::size_t>(y * m_width + x);
            // Angles close to pi round up to index 16, and the remainder brings them back to 0,
            // the same direction: 175 degrees gives 15.56, then 16, then 0.
            const int o = static_cast<int>(std::lround(m_orientation[i] / kPi * kOrientations)) %
                          kOrientations;
            // The nearest period in the bank: 9.2 pixels gives 8.4, index 8, a filter for 9.0.
            const int p = std::clamp(static_cast<int>(std::lround(
                                         (periodOfBlock(x, y) - kShortestPeriod) / kPeriodStep)),
                                     0, kPeriods - 1);
            filters[i] = &bank[static_cast<std::size_t>(o * kPeriods + p)];
        }
    // Pixels in the margin around the image use the filter of the nearest image pixel.
    auto filterAt = [&](int x, int y) {
        return filters[static_cast<std::size_t>(std::clamp(y, 0, m_height - 1) * m_width +
                                                std::clamp(x, 0, m_width - 1))];
    };

    // Darkness, the frame's edge repeated outwards, then smoothed along the
    // ridges, so that neither pass needs bounds checks.
    const int pad = 2 * kRadius;
    const int darkWidth = m_width + 2 * pad;
    std::vector<float> dark(static_cast<std::size_t>(darkWidth * (m_height + 2 * pad)));
    for (int y = 0; y < m_height + 2 * pad; ++y)
        for (int x = 0; x < darkWidth; ++x) {
            const int sx = std::clamp(x - pad, 0, m_width - 1);
            const int sy = std::clamp(y - pad, 0, m_height - 1);
            // Inverted so that dark ridges become high values and give a positive response.
            dark[static_cast<std::size_t>(y * darkWidth + x)] =
                255.0F - static_cast<float>(image[sy * m_width + sx]);
        }
    const int smoothWidth = m_width + 2 * kRadius;
    std::vector<float> smooth(static_cast<std::size_t>(smoothWidth * (m_height + 2 * kRadius)));
    // Runs over the whole frame, not just the print, because print pixels near a border read
    // smoothed values beyond it. Each pixel is smoothed along its own direction, so the values the
    // second pass collects across the ridges follow their curvature.
    for (int y = -kRadius; y < m_height + kRadius; ++y)
        for (int x = -kRadius; x < m_width + kRadius; ++x) {
            const Filter &f = *filterAt(x, y);
            const float *centre = &dark[static_cast<std::size_t>((y + pad) * darkWidth + x + pad)];
            float sum = 0.0F;
            for (std::size_t k = 0; k < kTaps; ++k)
                sum += f.smooth[k] * centre[f.along.at[k].dy * darkWidth + f.along.at[k].dx];
            smooth[static_cast<std::size_t>((y + kRadius) * smoothWidth + x + kRadius)] = sum;
        }

    // Pixels outside the print keep this 0, the same value as a valley.
    m_binary.assign(static_cast<std::size_t>(m_width * m_height), 0);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            if (!ridges.printAt(x, y))
                continue;
            const Filter &f = *filterAt(x, y);
            const float *centre =
                &smooth[static_cast<std::size_t>((y + kRadius) * smoothWidth + x + kRadius)];
            float response = 0.0F;
            for (std::size_t k = 0; k < kTaps; ++k)
                response += f.wave[k] * centre[f.across.at[k].dy * smoothWidth + f.across.at[k].dx];
            // The wave is positive at its centre and its weights sum to zero, so a pixel darker
            // than its surroundings across the ridges becomes 1. A response of exactly 0 counts as
            // valley.
            m_binary[static_cast<std::size_t>(y * m_width + x)] = response > 0.0F ? 1 : 0;
        }
}
