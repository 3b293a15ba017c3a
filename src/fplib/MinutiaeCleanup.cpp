#include "fplib/MinutiaeCleanup.h"

#include "fplib/Angles.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace
{
constexpr double kPi = std::numbers::pi;
// Lines shorter than this share of the period between two minutiae make
// no ridge of their own.
constexpr double kShortLine = 1.0;
// Endings facing each other across less than this share of the period
// are one broken ridge, when their directions oppose within kFacing and
// each points at the other within kFacing.
constexpr double kBreak = 1.8;
constexpr double kFacing = 40.0 * kPi / 180.0;
// More than kCrowd other minutiae within this share of the period are a
// cluster of noise.
constexpr double kCluster = 1.0;
constexpr int kCrowd = 1;
// Within a period of the frame the ridges end because the image does.
constexpr double kFrame = 1.0;

bool near(const FoundMinutia &m, const RidgeSkeleton::Pixel &p)
{
    return std::abs(m.x - p.x) <= 2 && std::abs(m.y - p.y) <= 2;
}

double distance(const FoundMinutia &a, const FoundMinutia &b)
{
    return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
}

bool facing(const FoundMinutia &a, const FoundMinutia &b)
{
    const double ab = std::atan2(static_cast<double>(b.y - a.y), static_cast<double>(b.x - a.x));
    return turnGap(a.direction, b.direction + kPi) <= kFacing &&
           turnGap(a.direction, ab) <= kFacing && turnGap(b.direction, ab + kPi) <= kFacing;
}

class Marks
{
  public:
    explicit Marks(const std::vector<FoundMinutia> &found)
        : m_found(found), m_false(found.size(), false)
    {
    }

    void mark(std::size_t i) { m_false[i] = true; }
    // Marks the minutiae of `kind` at the pixel where a line led.
    void markAt(const RidgeSkeleton::Pixel &p, std::uint8_t kind)
    {
        for (std::size_t j = 0; j < m_found.size(); ++j)
            if (m_found[j].kind == kind && near(m_found[j], p))
                m_false[j] = true;
    }
    bool marked(std::size_t i) const { return m_false[i]; }

  private:
    const std::vector<FoundMinutia> &m_found;
    std::vector<bool> m_false;
};
} // namespace

std::vector<FoundMinutia> removeFalseMinutiae(const std::vector<FoundMinutia> &found,
                                              const RidgeSkeleton &skeleton, double period)
{
    using Stop = RidgeSkeleton::Trace::Stop;
    Marks marks(found);
    const int shortLine = static_cast<int>(std::lround(kShortLine * period));
    const double frame = kFrame * period;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const FoundMinutia &m = found[i];
        if (m.x < frame || m.y < frame || m.x >= skeleton.width() - frame ||
            m.y >= skeleton.height() - frame)
            marks.mark(i);
        // Short lines from this minutia to another.
        for (const RidgeSkeleton::Pixel &start : skeleton.branches(m.x, m.y)) {
            const RidgeSkeleton::Trace t = skeleton.trace({m.x, m.y}, start, shortLine);
            if (t.stop == Stop::Length)
                continue;
            marks.mark(i);
            marks.markAt(t.last, t.stop == Stop::Fork ? 2 : 1);
        }
        // Breaks and clusters.
        int crowd = 0;
        for (std::size_t j = 0; j < found.size(); ++j) {
            if (j == i)
                continue;
            const double d = distance(m, found[j]);
            crowd += d <= kCluster * period ? 1 : 0;
            if (m.kind == 1 && found[j].kind == 1 && d <= kBreak * period && facing(m, found[j]))
                marks.mark(i);
        }
        if (crowd > kCrowd)
            marks.mark(i);
    }
    std::vector<FoundMinutia> kept;
    for (std::size_t i = 0; i < found.size(); ++i)
        if (!marks.marked(i))
            kept.push_back(found[i]);
    return kept;
}
