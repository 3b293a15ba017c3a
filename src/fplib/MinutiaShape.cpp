/*
 * Cuts a 25 x 25 pixel window around a minutia and turns it into two complementary grids, dark
 * cells and the rest, which are thinned separately. nearestEnd looks in each for a line end close
 * to the centre, the nearer of the two sets the kind, and lineDirection walks back along that
 * line. When the walk gives NaN, grey levels on either side of the minutia decide the sense
 * instead.
 */
#include "fplib/MinutiaShape.h"

#include "fplib/Angles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr double kPi = std::numbers::pi;
// The window: some two and a half ridge periods on each side.
constexpr int kRadius = 12;
constexpr int kSide = 2 * kRadius + 1;
// A line end this near the minutia is its own.
constexpr int kSearch = 5;
// Pixels followed along the line for its direction, and the fewest that
// give one.
constexpr int kTrace = 9;
constexpr int kMinTrace = 4;
// Beyond this the skeleton's own direction is trusted over the
// orientation field's (near cores and deltas the field is smoothed away).
constexpr double kMaxDisagreement = 35.0 * kPi / 180.0;

// Neighbours clockwise from north: the order the thinning rules count in.
constexpr std::array<int, 8> kDx = {0, 1, 1, 1, 0, -1, -1, -1};
// Even indices are the four sides, odd ones the diagonals; thin's tests on n[0], n[2], n[4] and
// n[6] depend on that.
constexpr std::array<int, 8> kDy = {-1, -1, 0, 1, 1, 1, 0, -1};

using Grid = std::array<std::uint8_t, kSide * kSide>;

// Cells outside the window read as empty, so callers may ask for neighbours of rim cells without
// checking bounds.
std::uint8_t cell(const Grid &g, int x, int y)
{
    return x < 0 || y < 0 || x >= kSide || y >= kSide ? 0
                                                      : g[static_cast<std::size_t>(y * kSide + x)];
}

// Zhang and Suen's two-pass thinning, on the window.
void thin(Grid &g)
{
    // Cells to clear are collected first and cleared after the scan, so every decision in a pass
    // sees the same grid.
    std::vector<int> cleared;
    for (bool changed = true; changed;) {
        changed = false;
        for (int pass = 0; pass < 2; ++pass) {
            cleared.clear();
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    if (!cell(g, x, y))
                        continue;
                    std::array<std::uint8_t, 8> n{};
                    int count = 0;
                    for (int k = 0; k < 8; ++k) {
                        n[static_cast<std::size_t>(k)] =
                            cell(g, x + kDx[static_cast<std::size_t>(k)],
                                 y + kDy[static_cast<std::size_t>(k)]);
                        count += n[static_cast<std::size_t>(k)];
                    }
                    // Empty-to-set changes around the ring. Exactly one means the set neighbours
                    // form a single run, so the cell can go without cutting a line; with only
                    // north and south set there are two, and it stays.
                    int rises = 0;
                    for (std::size_t k = 0; k < 8; ++k)
                        rises += !n[k] && n[(k + 1) % 8] ? 1 : 0;
                    // The first pass takes cells with an empty east or south side, or with both
                    // north and west empty; the second mirrors this. Peeling from opposite sides
                    // in turn keeps a line two pixels wide from vanishing at once.
                    const bool first = pass == 0
                                           ? !(n[0] && n[2] && n[4]) && !(n[2] && n[4] && n[6])
                                           : !(n[0] && n[2] && n[6]) && !(n[0] && n[4] && n[6]);
                    // A count of one is a line end, which must stay or lines would shrink away.
                    if (count >= 2 && count <= 6 && rises == 1 && first)
                        cleared.push_back(y * kSide + x);
                }
            for (const int i : cleared)
                g[static_cast<std::size_t>(i)] = 0;
            changed = changed || !cleared.empty();
        }
    }
}

int neighbours(const Grid &g, int x, int y)
{
    int count = 0;
    for (std::size_t k = 0; k < 8; ++k)
        count += cell(g, x + kDx[k], y + kDy[k]);
    return count;
}

struct LineEnd {
    int x = 0;
    int y = 0;
    // Squared distance from the centre; the initial 26 is one more than the search limit of 25, so
    // it also means that no end was found.
    int distance = kSearch * kSearch + 1;
};

LineEnd nearestEnd(const Grid &g)
{
    LineEnd best;
    for (int y = kRadius - kSearch; y <= kRadius + kSearch; ++y)
        for (int x = kRadius - kSearch; x <= kRadius + kSearch; ++x) {
            const int d = (x - kRadius) * (x - kRadius) + (y - kRadius) * (y - kRadius);
            if (d < best.distance && cell(g, x, y) && neighbours(g, x, y) == 1)
                best = {x, y, d};
        }
    return best;
}

// Direction from the line's body to its end, or NaN when the line is too
// short to tell.
double lineDirection(Grid g, const LineEnd &end)
{
    int x = end.x;
    int y = end.y;
    int steps = 0;
    for (; steps < kTrace; ++steps) {
        // Clearing visited cells keeps the walk from turning back; g is a copy, so the caller's
        // grid is untouched.
        g[static_cast<std::size_t>(y * kSide + x)] = 0;
        std::size_t k = 0;
        while (k < 8 && !cell(g, x + kDx[k], y + kDy[k]))
            ++k;
        if (k == 8)
            break;
        x += kDx[k];
        y += kDy[k];
    }
    if (steps < kMinTrace)
        return std::nan("");
    // An end at (12, 12) walked back to (12, 21) gives atan2(-9, 0), a quarter turn towards the
    // top of the image.
    return std::atan2(static_cast<double>(end.y - y), static_cast<double>(end.x - x));
}
} // namespace

MinutiaShape minutiaShape(const std::uint8_t *image, int width, int height, int x, int y,
                          double orientation)
{
    // The window's grey levels, lightly smoothed, and their mean.
    std::array<double, kSide * kSide> grey{};
    double sum = 0.0;
    for (int v = 0; v < kSide; ++v)
        for (int u = 0; u < kSide; ++u) {
            double s = 0.0;
            for (int dv = -1; dv <= 1; ++dv)
                for (int du = -1; du <= 1; ++du) {
                    const int px = std::clamp(x - kRadius + u + du, 0, width - 1);
                    const int py = std::clamp(y - kRadius + v + dv, 0, height - 1);
                    s += image[py * width + px];
                }
            grey[static_cast<std::size_t>(v * kSide + u)] = s / 9.0;
            sum += s / 9.0;
        }
    const double mean = sum / (kSide * kSide);
    Grid ridges{};
    Grid valleys{};
    for (std::size_t i = 0; i < grey.size(); ++i) {
        ridges[i] = grey[i] < mean ? 1 : 0;
        valleys[i] = 1 - ridges[i];
    }
    thin(ridges);
    thin(valleys);

    MinutiaShape shape;
    const LineEnd ridgeEnd = nearestEnd(ridges);
    const LineEnd valleyEnd = nearestEnd(valleys);
    // A tie counts as an ending; if neither grid has an end, both distances are 26 and the trace
    // is skipped.
    const bool ending = ridgeEnd.distance <= valleyEnd.distance;
    const LineEnd &end = ending ? ridgeEnd : valleyEnd;
    double traced = std::nan("");
    if (end.distance <= kSearch * kSearch)
        traced = lineDirection(ending ? ridges : valleys, end);

    if (std::isnan(traced)) {
        // No line end to follow: a ridge runs out towards the lighter side.
        double ahead = 0.0;
        for (int r = 3; r <= 8; ++r) {
            const int ax = std::clamp(static_cast<int>(std::lround(x + r * std::cos(orientation))),
                                      0, width - 1);
            const int ay = std::clamp(static_cast<int>(std::lround(y + r * std::sin(orientation))),
                                      0, height - 1);
            const int bx = std::clamp(static_cast<int>(std::lround(x - r * std::cos(orientation))),
                                      0, width - 1);
            const int by = std::clamp(static_cast<int>(std::lround(y - r * std::sin(orientation))),
                                      0, height - 1);
            ahead += image[ay * width + ax] - image[by * width + bx];
        }
        // A sum of -60 means the side behind is lighter, so half a turn is added.
        shape.direction = wholeTurn(ahead >= 0.0 ? orientation : orientation + kPi);
        return shape;
    }
    shape.kind = ending ? 1 : 2;
    shape.direction = directedOrientation(orientation, traced, kMaxDisagreement);
    return shape;
}
