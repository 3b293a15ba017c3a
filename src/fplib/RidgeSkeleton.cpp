#include "fplib/RidgeSkeleton.h"

#include <array>
#include <cstdlib>

namespace
{
// Neighbours clockwise from north; bit k of a neighbour mask is neighbour k.
constexpr std::array<int, 8> kDx = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr std::array<int, 8> kDy = {-1, -1, 0, 1, 1, 1, 0, -1};

bool bit(unsigned mask, std::size_t k)
{
    return ((mask >> (k % 8)) & 1u) != 0;
}

int count(unsigned mask)
{
    int n = 0;
    for (std::size_t k = 0; k < 8; ++k)
        n += bit(mask, k) ? 1 : 0;
    return n;
}

// Runs of set neighbours around the ring.
int runs(unsigned mask)
{
    int n = 0;
    for (std::size_t k = 0; k < 8; ++k)
        n += !bit(mask, k) && bit(mask, k + 1) ? 1 : 0;
    return n;
}

// Whether the set neighbours touch each other as one group, also across
// a corner left out (north and east touch without north-east).
bool oneGroup(unsigned mask)
{
    unsigned seen = 0;
    std::size_t first = 0;
    while (first < 8 && !bit(mask, first))
        ++first;
    if (first == 8)
        return false;
    std::array<std::size_t, 8> stack{};
    std::size_t top = 0;
    stack[top++] = first;
    seen |= 1u << first;
    while (top > 0) {
        const std::size_t k = stack[--top];
        for (std::size_t j = 0; j < 8; ++j) {
            if (!bit(mask, j) || bit(seen, j))
                continue;
            const int dx = kDx[j] - kDx[k];
            const int dy = kDy[j] - kDy[k];
            if (std::abs(dx) <= 1 && std::abs(dy) <= 1) {
                seen |= 1u << j;
                stack[top++] = j;
            }
        }
    }
    return seen == mask;
}

// Zhang and Suen's deletion rule for one sub-pass, by neighbour mask.
std::array<bool, 256> thinningTable(int pass)
{
    std::array<bool, 256> table{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        const int n = count(mask);
        const bool north = bit(mask, 0);
        const bool east = bit(mask, 2);
        const bool south = bit(mask, 4);
        const bool west = bit(mask, 6);
        const bool side = pass == 0 ? !(north && east && south) && !(east && south && west)
                                    : !(north && east && west) && !(north && south && west);
        table[mask] = n >= 2 && n <= 6 && runs(mask) == 1 && side;
    }
    return table;
}

// A staircase corner: two neighbours side by side (north and east, ...)
// that touch each other anyway, and nothing the pixel alone holds together.
std::array<bool, 256> staircaseTable()
{
    std::array<bool, 256> table{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        bool corner = false;
        for (std::size_t k = 0; k < 8; k += 2)
            corner = corner || (bit(mask, k) && bit(mask, k + 2));
        table[mask] = corner && count(mask) >= 2 && oneGroup(mask);
    }
    return table;
}
} // namespace

RidgeSkeleton::RidgeSkeleton(const std::vector<std::uint8_t> &ridges, int width, int height)
    : m_width(width), m_height(height),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0)
{
    // The frame's outermost pixels stay empty, so neighbours need no checks.
    for (int y = 1; y + 1 < height; ++y)
        for (int x = 1; x + 1 < width; ++x) {
            const auto i = static_cast<std::size_t>(y * width + x);
            m_pixels[i] = ridges[i] ? 1 : 0;
        }
    thin();
    removeStaircases();
}

bool RidgeSkeleton::at(int x, int y) const
{
    return x >= 0 && y >= 0 && x < m_width && y < m_height &&
           m_pixels[static_cast<std::size_t>(y * m_width + x)] != 0;
}

std::uint8_t RidgeSkeleton::neighbourMask(int x, int y) const
{
    if (x < 1 || y < 1 || x + 1 >= m_width || y + 1 >= m_height)
        return 0; // the empty frame
    const std::uint8_t *p = &m_pixels[static_cast<std::size_t>(y * m_width + x)];
    const int w = m_width;
    return static_cast<std::uint8_t>(p[-w] | p[1 - w] << 1 | p[1] << 2 | p[1 + w] << 3 | p[w] << 4 |
                                     p[w - 1] << 5 | p[-1] << 6 | p[-1 - w] << 7);
}

void RidgeSkeleton::thin()
{
    static const std::array<std::array<bool, 256>, 2> tables = {thinningTable(0), thinningTable(1)};
    std::vector<std::size_t> line;
    std::vector<std::size_t> cleared;
    for (std::size_t i = 0; i < m_pixels.size(); ++i)
        if (m_pixels[i])
            line.push_back(i);
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto &table : tables) {
            cleared.clear();
            for (const std::size_t i : line) {
                const int x = static_cast<int>(i) % m_width;
                const int y = static_cast<int>(i) / m_width;
                if (m_pixels[i] && table[neighbourMask(x, y)])
                    cleared.push_back(i);
            }
            for (const std::size_t i : cleared)
                m_pixels[i] = 0;
            changed = changed || !cleared.empty();
        }
        std::erase_if(line, [this](std::size_t i) { return m_pixels[i] == 0; });
    }
}

void RidgeSkeleton::removeStaircases()
{
    static const std::array<bool, 256> table = staircaseTable();
    // One pixel at a time, so that two corners never go together.
    for (int y = 1; y + 1 < m_height; ++y)
        for (int x = 1; x + 1 < m_width; ++x) {
            const auto i = static_cast<std::size_t>(y * m_width + x);
            if (m_pixels[i] && table[neighbourMask(x, y)])
                m_pixels[i] = 0;
        }
}

int RidgeSkeleton::crossingNumber(int x, int y) const
{
    return runs(neighbourMask(x, y));
}

std::vector<RidgeSkeleton::Pixel> RidgeSkeleton::branches(int x, int y) const
{
    // One pixel per run of neighbours, a side neighbour where the run has one.
    const unsigned mask = neighbourMask(x, y);
    std::vector<Pixel> starts;
    for (std::size_t k = 0; k < 8; ++k) {
        if (!bit(mask, k) || bit(mask, k + 7))
            continue;
        std::size_t pick = k;
        for (std::size_t j = k; bit(mask, j) && j < k + 8; ++j)
            if (j % 2 == 0) {
                pick = j % 8;
                break;
            }
        starts.push_back({x + kDx[pick], y + kDy[pick]});
    }
    return starts;
}

RidgeSkeleton::Trace RidgeSkeleton::trace(Pixel from, Pixel first, int maxSteps) const
{
    Trace t;
    Pixel before = from;
    Pixel here = first;
    for (t.steps = 1;; ++t.steps) {
        t.last = here;
        const int cn = crossingNumber(here.x, here.y);
        if (cn == 1) {
            t.stop = Trace::Stop::Ending;
            return t;
        }
        // The pixels right at the start belong to the start's own fork.
        if (cn >= 3 && (std::abs(here.x - from.x) > 1 || std::abs(here.y - from.y) > 1)) {
            t.stop = Trace::Stop::Fork;
            return t;
        }
        if (t.steps >= maxSteps)
            return t;
        // The neighbour that is neither the pixel before, nor next to it,
        // nor the start.
        Pixel next{-1, -1};
        for (std::size_t k = 0; k < 8 && next.x < 0; ++k) {
            const Pixel n{here.x + kDx[k], here.y + kDy[k]};
            const bool behind = std::abs(n.x - before.x) <= 1 && std::abs(n.y - before.y) <= 1;
            if (at(n.x, n.y) && !behind && (n.x != from.x || n.y != from.y))
                next = n;
        }
        if (next.x < 0) {
            t.stop = Trace::Stop::Ending;
            return t;
        }
        before = here;
        here = next;
    }
}
