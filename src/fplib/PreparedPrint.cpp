/*
 * Builds the sorted tables that PrintMatcher searches. Minutiae become points ordered by x, pairs
 * of those points within the length limits become two entries each, and the entries are sorted by
 * length bin and then by alphaKey. Points must be sorted before pairs are made, because pairs
 * refer to them by index.
 */
#include "fplib/PreparedPrint.h"

#include "fplib/Angles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;
} // namespace

PreparedPrint::PreparedPrint(const FingerTemplate &templ, bool halfTurn, float reach)
    : period(halfTurn ? kPi : 2.0f * kPi)
{
    points.reserve(templ.minutiae.size());
    for (const TemplateMinutia &m : templ.minutiae)
        points.push_back({static_cast<float>(m.x), static_cast<float>(m.y),
                          wrapTo(templ.directionOf(m), period), m.kind, !halfTurn && m.kind != 0});
    std::stable_sort(points.begin(), points.end(),
                     [](const Point &p, const Point &q) { return p.x < q.x; });
    // Each pair is measured once and filed in both orders; the reverse
    // runs the other way along the same line.
    const auto count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            const float dx = points[j].x - points[i].x;
            const float dy = points[j].y - points[i].y;
            const float length = std::sqrt(dx * dx + dy * dy);
            // A reach above kMaxPairLength has no effect, which keeps every length within the bins
            // counted below.
            if (length < kMinPairLength || length > std::min(reach, kMaxPairLength))
                continue;
            const float angle = std::atan2(dy, dx);
            // The opposite direction, kept within -pi to pi: an angle of 3 pi / 4 becomes -pi / 4.
            const float back = angle > 0.0f ? angle - kPi : angle + kPi;
            const float forward = wrapTo(points[i].theta - angle, period);
            const float backward = wrapTo(points[j].theta - back, period);
            pairs.push_back({length, angle, forward, wrapTo(points[j].theta - angle, period),
                             wrapTo(forward, kPi), static_cast<unsigned char>(i),
                             static_cast<unsigned char>(j)});
            pairs.push_back({length, back, backward, wrapTo(points[i].theta - back, period),
                             wrapTo(backward, kPi), static_cast<unsigned char>(j),
                             static_cast<unsigned char>(i)});
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair &a, const Pair &b) {
        const int binA = lengthBin(a.length);
        const int binB = lengthBin(b.length);
        return binA != binB ? binA < binB : a.alphaKey < b.alphaKey;
    });
    const int bins = lengthBin(kMaxPairLength) + 1;
    binStart.assign(static_cast<std::size_t>(bins + 1), 0);
    // Counts go one slot up, so that the running sum turns them into offsets: a pair of length 18
    // is in bin 4 and counted in slot 5, and binStart[5] ends up as the end of bin 4.
    for (const Pair &p : pairs)
        ++binStart[static_cast<std::size_t>(lengthBin(p.length) + 1)];
    for (int k = 0; k < bins; ++k)
        binStart[static_cast<std::size_t>(k + 1)] += binStart[static_cast<std::size_t>(k)];
}
