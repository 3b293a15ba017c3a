#include "fplib/SkeletonMinutiae.h"

#include "fplib/Angles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace
{
constexpr double kPi = std::numbers::pi;
// Forks this near each other (in either axis) are one fork whose pixels
// the thinning left side by side.
constexpr int kSameFork = 2;

double towards(int x, int y, const RidgeSkeleton::Pixel &p)
{
    return wholeTurn(std::atan2(static_cast<double>(p.y - y), static_cast<double>(p.x - x)));
}
} // namespace

std::vector<FoundMinutia> skeletonMinutiae(const RidgeSkeleton &skeleton, int traceSteps)
{
    std::vector<FoundMinutia> found;
    for (int y = 1; y + 1 < skeleton.height(); ++y)
        for (int x = 1; x + 1 < skeleton.width(); ++x) {
            if (!skeleton.at(x, y))
                continue;
            const int cn = skeleton.crossingNumber(x, y);
            if (cn != 1 && cn != 3)
                continue;
            const std::vector<RidgeSkeleton::Pixel> starts = skeleton.branches(x, y);
            if (starts.size() != static_cast<std::size_t>(cn))
                continue;
            if (cn == 1) {
                const RidgeSkeleton::Trace t = skeleton.trace({x, y}, starts[0], traceSteps);
                // From the line behind the end out through it.
                found.push_back({x, y, 1, wholeTurn(towards(x, y, t.last) + kPi)});
                continue;
            }
            const bool seen = std::any_of(found.begin(), found.end(), [&](const FoundMinutia &m) {
                return m.kind == 2 && std::abs(m.x - x) <= kSameFork &&
                       std::abs(m.y - y) <= kSameFork;
            });
            if (seen)
                continue;
            std::array<double, 3> way{};
            for (std::size_t b = 0; b < 3; ++b)
                way[b] = towards(x, y, skeleton.trace({x, y}, starts[b], traceSteps).last);
            // The two branches that leave together are the closest pair;
            // the third is the way out.
            std::size_t out = 0;
            double closest = 4.0 * kPi;
            for (std::size_t b = 0; b < 3; ++b) {
                const double pair = turnGap(way[(b + 1) % 3], way[(b + 2) % 3]);
                if (pair < closest) {
                    closest = pair;
                    out = b;
                }
            }
            found.push_back({x, y, 2, way[out]});
        }
    return found;
}
