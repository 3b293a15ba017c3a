/*
 * Grows ridges by repeated oriented filtering. grow scatters a few seeds over the allowed area,
 * looks up one kernel per pixel in a shared bank, then in each round filters the whole picture
 * into a second buffer, scales it by its overall strength and squashes it with tanh. Seeds thus
 * spread into lines along the local direction until they meet. The bank is filled once, on first
 * use, and only read afterwards.
 */
#include "fplib/synth/RidgeGrowth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace
{
constexpr double kPi = std::numbers::pi;
// Kernels are 13 x 13 taps. The radius is also the width of the padding in grow, so the two change
// together.
constexpr int kRadius = 6;
constexpr int kSide = 2 * kRadius + 1;
constexpr int kDirections = 32;
constexpr double kShortestPeriod = 6.0;
constexpr double kPeriodStep = 0.5;
constexpr int kPeriods = 15;    // 6 .. 13 pixels
constexpr double kAlong = 5.0;  // envelope along the ridges
constexpr double kAcross = 3.0; // envelope across them
constexpr float kSeedShare = 0.01f;

// One kernel per (direction, spacing) bin, each with zero mean so that a
// flat patch gives no response.
class KernelBank
{
  public:
    KernelBank() : m_taps(static_cast<std::size_t>(kDirections * kPeriods * kSide * kSide))
    {
        for (int d = 0; d < kDirections; ++d)
            for (int p = 0; p < kPeriods; ++p)
                fill(d, p);
    }

    // Picks the nearest bin. The returned pointer leads into the bank's own storage, kSide * kSide
    // taps row by row.
    const float *kernel(double direction, double period) const
    {
        // fmod keeps the sign of its argument, so negative angles are lifted into the range from 0
        // to pi.
        double turn = std::fmod(direction, kPi);
        if (turn < 0)
            turn += kPi;
        // Rounding can reach 32, which is a half turn and so the same as bin 0: a direction of 3.1
        // gives 31.6, rounds to 32 and wraps to 0.
        const int d = static_cast<int>(std::lround(turn / kPi * kDirections)) % kDirections;
        // A period of 8.4 gives 4.8 and so bin 5, which is 8.5 pixels; periods outside the bank
        // take its first or last bin.
        const int p =
            std::clamp(static_cast<int>(std::lround((period - kShortestPeriod) / kPeriodStep)), 0,
                       kPeriods - 1);
        return m_taps.data() + static_cast<std::size_t>((d * kPeriods + p) * kSide * kSide);
    }

  private:
    void fill(int d, int p)
    {
        const double theta = d * kPi / kDirections;
        const double period = kShortestPeriod + p * kPeriodStep;
        float *out = m_taps.data() + static_cast<std::size_t>((d * kPeriods + p) * kSide * kSide);
        std::vector<double> wave(kSide * kSide);
        std::vector<double> envelope(kSide * kSide);
        double waveSum = 0.0;
        double envelopeSum = 0.0;
        for (int dy = -kRadius; dy <= kRadius; ++dy)
            for (int dx = -kRadius; dx <= kRadius; ++dx) {
                // Rotates the offset into the ridge's own axes; the cosine runs only across the
                // ridge, with its crest on the kernel's centre line.
                const double along = dx * std::cos(theta) + dy * std::sin(theta);
                const double across = -dx * std::sin(theta) + dy * std::cos(theta);
                const double e = std::exp(-along * along / (2 * kAlong * kAlong) -
                                          across * across / (2 * kAcross * kAcross));
                const int i = (dy + kRadius) * kSide + dx + kRadius;
                envelope[i] = e;
                wave[i] = e * std::cos(2 * kPi * across / period);
                waveSum += wave[i];
                envelopeSum += e;
            }
        // Taking away the envelope scaled by waveSum / envelopeSum makes the taps sum to 0.
        // Subtracting a plain constant would do so too, but would leave a step at the kernel's
        // rim.
        for (int i = 0; i < kSide * kSide; ++i)
            out[i] = static_cast<float>(wave[i] - envelope[i] * waveSum / envelopeSum);
    }

    std::vector<float> m_taps;
};

// A function-local static is built on the first call, and the language makes other threads wait
// until it is complete.
const KernelBank &bank()
{
    static const KernelBank instance;
    return instance;
}
} // namespace

// The three vectors of the field must each hold width * height entries, row by row. With rounds =
// 0 the bare seeds come back.
std::vector<float> RidgeGrowth::grow(const Field &field, std::uint32_t seed, int rounds)
{
    const int w = field.width;
    const int h = field.height;
    // A border of zeros as wide as the kernel's radius lets the filter read past the picture's
    // edges without bounds checks.
    const int paddedWidth = w + 2 * kRadius;
    const auto padded = static_cast<std::size_t>(paddedWidth * (h + 2 * kRadius));
    std::vector<float> picture(padded, 0.0f);
    std::vector<float> next(padded, 0.0f);
    auto at = [paddedWidth](int x, int y) {
        return static_cast<std::size_t>((y + kRadius) * paddedWidth + x + kRadius);
    };

    std::mt19937 rng(seed);
    // Sparse seeds rather than dense noise: fewer ridges meet head-on, so
    // the count of endings and forks stays near a real finger's.
    std::uniform_real_distribution<float> start(0.0f, 1.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (field.grow[static_cast<std::size_t>(y * w + x)] && start(rng) < kSeedShare)
                picture[at(x, y)] = start(rng) < 0.5f ? -1.0f : 1.0f;

    // The lookup is done once, as direction and spacing stay the same in all rounds; a null entry
    // marks a pixel that is not grown.
    std::vector<const float *> kernels(static_cast<std::size_t>(w * h), nullptr);
    for (int i = 0; i < w * h; ++i)
        if (field.grow[static_cast<std::size_t>(i)])
            kernels[static_cast<std::size_t>(i)] =
                bank().kernel(field.direction[static_cast<std::size_t>(i)],
                              field.period[static_cast<std::size_t>(i)]);

    for (int round = 0; round < rounds; ++round) {
        double energy = 0.0;
        int count = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float *k = kernels[static_cast<std::size_t>(y * w + x)];
                if (!k)
                    continue;
                float sum = 0.0f;
                for (int dy = 0; dy < kSide; ++dy) {
                    const float *row = picture.data() + at(x - kRadius, y - kRadius + dy);
                    const float *taps = k + dy * kSide;
                    for (int dx = 0; dx < kSide; ++dx)
                        sum += taps[dx] * row[dx];
                }
                // Written to a second buffer so that the filter sees only the previous round.
                // Pixels that are not grown keep their 0 in next, and tanh leaves it 0.
                next[at(x, y)] = sum;
                energy += static_cast<double>(sum) * sum;
                ++count;
            }
        // Scales the root mean square of the responses to 2.5, so a typical pixel ends near
        // tanh(2.5) = 0.99 whatever the kernel's own strength. A mean of 0.5 gives a gain of 5.
        const float gain = count > 0 ? static_cast<float>(2.5 / std::sqrt(energy / count)) : 1.0f;
        for (std::size_t i = 0; i < padded; ++i)
            picture[i] = std::tanh(gain * next[i]);
    }

    std::vector<float> ridges(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ridges[static_cast<std::size_t>(y * w + x)] = picture[at(x, y)];
    return ridges;
}
