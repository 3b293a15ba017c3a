#include "fplib/PrintMatcher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegree = kPi / 180.0f;

// How differently a finger may lie on the sensor in two captures.
constexpr float kMaxRotation = 40.0f * kDegree;
constexpr float kMaxShift = 204.0f;
// Vote bins of the alignment.
constexpr float kRotationBin = 8.0f * kDegree;
constexpr float kShiftBin = 12.0f;
constexpr int kRotationBins = 2 * static_cast<int>(kMaxRotation / kRotationBin) + 1;
constexpr int kShiftBins = 2 * static_cast<int>(kMaxShift / kShiftBin) + 1;
// Two pairs look alike within these tolerances.
constexpr float kPairAngleTolerance = 14.0f * kDegree;
constexpr float kPairLengthTolerance = 4.0f;
constexpr float kPairLengthStretch = 0.05f;
// Two minutiae lie on each other within these.
constexpr float kPointDistance = 8.0f;
constexpr float kPointAngleTolerance = 15.0f * kDegree;
// The best alignments that are checked minutia by minutia.
constexpr int kCandidates = 4;

constexpr std::array<int, 9> kThresholds = {10, 11, 12, 12, 13, 13, 14, 15, 16};

// Difference of two orientations on the half turn, in [0, pi/2].
float orientationGap(float a, float b)
{
    float d = std::fabs(a - b);
    d = std::fmod(d, kPi);
    return d > kPi / 2 ? kPi - d : d;
}

float wrapAngle(float a)
{
    while (a > kPi)
        a -= 2 * kPi;
    while (a < -kPi)
        a += 2 * kPi;
    return a;
}

int binOf(float value, float width, int bins)
{
    const int bin = static_cast<int>(std::floor(value / width + 0.5f)) + bins / 2;
    return bin >= 0 && bin < bins ? bin : -1;
}
} // namespace

PrintMatcher::PrintMatcher()
    : m_votes(static_cast<std::size_t>(kRotationBins * kShiftBins * kShiftBins), 0),
      m_sums(m_votes.size(), Alignment{0, 0, 0})
{
}

int PrintMatcher::threshold(int level)
{
    return kThresholds[static_cast<std::size_t>(std::clamp(level, 1, 9) - 1)];
}

int PrintMatcher::score(const PreparedPrint &a, const PreparedPrint &b)
{
    if (a.points.size() < 3 || b.points.size() < 3)
        return 0;
    m_touched.clear();
    auto firstLonger = [](const PreparedPrint::Pair &p, float length) { return p.length < length; };
    for (const PreparedPrint::Pair &p : a.pairs) {
        if (p.from > p.to)
            continue; // each pair of `a` once; `b` offers both orders
        const float tolerance = kPairLengthTolerance + kPairLengthStretch * p.length;
        auto q =
            std::lower_bound(b.pairs.begin(), b.pairs.end(), p.length - tolerance, firstLonger);
        for (; q != b.pairs.end() && q->length <= p.length + tolerance; ++q) {
            if (orientationGap(p.alphaFrom, q->alphaFrom) > kPairAngleTolerance ||
                orientationGap(p.alphaTo, q->alphaTo) > kPairAngleTolerance)
                continue;
            const float rotation = wrapAngle(q->angle - p.angle);
            if (std::fabs(rotation) > kMaxRotation)
                continue;
            const PreparedPrint::Point &a1 = a.points[p.from];
            const PreparedPrint::Point &a2 = a.points[p.to];
            const PreparedPrint::Point &b1 = b.points[q->from];
            const PreparedPrint::Point &b2 = b.points[q->to];
            const float c = std::cos(rotation);
            const float s = std::sin(rotation);
            const float ax = (a1.x + a2.x) / 2;
            const float ay = (a1.y + a2.y) / 2;
            const float shiftX = (b1.x + b2.x) / 2 - (c * ax - s * ay);
            const float shiftY = (b1.y + b2.y) / 2 - (s * ax + c * ay);
            const int r = binOf(rotation, kRotationBin, kRotationBins);
            const int x = binOf(shiftX, kShiftBin, kShiftBins);
            const int y = binOf(shiftY, kShiftBin, kShiftBins);
            if (r < 0 || x < 0 || y < 0)
                continue;
            const auto bin = static_cast<std::size_t>((r * kShiftBins + x) * kShiftBins + y);
            if (m_votes[bin]++ == 0) {
                m_touched.push_back(static_cast<int>(bin));
                m_sums[bin] = Alignment{0, 0, 0};
            }
            m_sums[bin].rotation += rotation;
            m_sums[bin].shiftX += shiftX;
            m_sums[bin].shiftY += shiftY;
        }
    }

    std::array<int, kCandidates> best{};
    best.fill(-1);
    for (const int bin : m_touched) {
        for (int k = 0; k < kCandidates; ++k) {
            const int held = best[static_cast<std::size_t>(k)];
            if (held < 0 ||
                m_votes[static_cast<std::size_t>(bin)] > m_votes[static_cast<std::size_t>(held)]) {
                std::copy_backward(best.begin() + k, best.end() - 1, best.end());
                best[static_cast<std::size_t>(k)] = bin;
                break;
            }
        }
    }
    int result = 0;
    for (const int bin : best) {
        if (bin < 0)
            break;
        const auto index = static_cast<std::size_t>(bin);
        const auto votes = static_cast<float>(m_votes[index]);
        const Alignment mean{m_sums[index].rotation / votes, m_sums[index].shiftX / votes,
                             m_sums[index].shiftY / votes};
        result = std::max(result, pairedCount(a, b, mean));
    }
    for (const int bin : m_touched)
        m_votes[static_cast<std::size_t>(bin)] = 0;
    return result;
}

int PrintMatcher::pairedCount(const PreparedPrint &a, const PreparedPrint &b,
                              const Alignment &t) const
{
    const float c = std::cos(t.rotation);
    const float s = std::sin(t.rotation);
    std::array<bool, FingerTemplate::kMaxMinutiae> taken{};
    int paired = 0;
    for (const PreparedPrint::Point &p : a.points) {
        const float x = c * p.x - s * p.y + t.shiftX;
        const float y = s * p.x + c * p.y + t.shiftY;
        const float theta = p.theta + t.rotation;
        int nearest = -1;
        float nearestDistance = kPointDistance * kPointDistance;
        for (std::size_t k = 0; k < b.points.size(); ++k) {
            const PreparedPrint::Point &q = b.points[k];
            const float d = (q.x - x) * (q.x - x) + (q.y - y) * (q.y - y);
            if (taken[k] || d > nearestDistance ||
                orientationGap(theta, q.theta) > kPointAngleTolerance)
                continue;
            nearest = static_cast<int>(k);
            nearestDistance = d;
        }
        if (nearest >= 0) {
            taken[static_cast<std::size_t>(nearest)] = true;
            ++paired;
        }
    }
    return paired;
}
