#include "fplib/PrintMatcher.h"

#include "fplib/Angles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegree = kPi / 180.0f;

// How differently a finger may lie on the sensor in two captures.
constexpr float kMaxRotation = 45.0f * kDegree;
constexpr float kMaxShift = 204.0f;
// Alignments turn about the image's centre: about a corner a small error
// of the turn would move the whole print and scatter the shifts' votes.
constexpr float kPivotX = 128.0f;
constexpr float kPivotY = 144.0f;
// Vote bins of the alignment.
constexpr float kRotationBin = 8.0f * kDegree;
constexpr float kShiftBin = 12.0f;
constexpr int kRotationBins = 2 * static_cast<int>(kMaxRotation / kRotationBin) + 1;
constexpr int kShiftBins = 2 * static_cast<int>(kMaxShift / kShiftBin) + 1;
// Two pairs look alike within these tolerances.
constexpr float kPairAngleTolerance = 14.0f * kDegree;
constexpr float kPairLengthTolerance = 4.0f;
constexpr float kPairLengthStretch = 0.05f;
// Two minutiae lie on each other within these; the skin stretches some
// pixels between captures.
constexpr float kPointDistance = 7.0f;
constexpr float kPointAngleTolerance = 12.0f * kDegree;
// A minutia lies where the other print has skin when one of that print's
// minutiae is this near.
constexpr float kOverlapRadius = 28.0f;
// The best alignments that are refined minutia by minutia.
constexpr int kCandidates = 6;
constexpr int kRefinements = 2;

constexpr int kMaxScore = 1000;
// The levels' thresholds, half a decade of the impostor tail apart: level
// L is meant to admit about one impostor comparison in 10^(3 + L/2),
// level 1 one in 3,000, level 5 one in 300,000, level 9 one in 30
// million. Levels 1-4 are where half a million impostor pairs of synthetic
// fingers (captures turned, shifted, stretched, partial, wet and dry) put
// those shares; beyond, the share scoring at least s falls about tenfold
// every kScorePerDecade, as it does over the measured tail. bench_fplib
// measures what each level admits.
constexpr std::array<int, 9> kThresholds = {6, 25, 44, 71, 93, 116, 138, 161, 183};
constexpr double kScorePerDecade = 45.0;

// Difference of two directions on a turn of `period`, for directions that
// differ by less than two periods.
float angleGap(float a, float b, float period)
{
    float d = std::fabs(a - b);
    if (d >= period)
        d -= period;
    return std::min(d, period - d);
}

float wrapAngle(float a)
{
    while (a > kPi)
        a -= 2 * kPi;
    while (a < -kPi)
        a += 2 * kPi;
    return a;
}

// Difference of two minutiae's directions: on the whole turn when both
// have a sense, else on the half turn.
float directionGap(float a, bool aSensed, float b, bool bSensed, float period)
{
    if (aSensed && bSensed)
        return angleGap(a, b, period);
    return angleGap(wrapTo(a, kPi), wrapTo(b, kPi), kPi);
}

int binOf(float value, float width, int bins)
{
    const int bin = static_cast<int>(std::floor(value / width + 0.5f)) + bins / 2;
    return bin >= 0 && bin < bins ? bin : -1;
}

float squared(float x, float y)
{
    return x * x + y * y;
}

// Calls near(k) for each point of `points` (sorted by x) whose x lies
// within `reach` of `x`.
template <typename Near>
void forPointsNear(const std::vector<PreparedPrint::Point> &points, float x, float reach, Near near)
{
    auto k = std::lower_bound(points.begin(), points.end(), x - reach,
                              [](const PreparedPrint::Point &p, float at) { return p.x < at; });
    for (; k != points.end() && k->x <= x + reach; ++k)
        near(static_cast<std::size_t>(k - points.begin()));
}

// How much more likely the pairing is for one finger than for two. The
// minutiae in the overlap pair up with a chance of kSameFinger for one
// finger and kChance for two; the two minutiae pairs that chose the
// alignment pair up either way and prove nothing. A pair whose directions
// were compared on the half turn agrees by chance kSenselessChance times
// as often.
constexpr double kSameFinger = 0.65;
constexpr double kChance = 0.15;
constexpr double kSenselessChance = 2.0;
// Paired minutiae of one finger are of one kind with a chance of
// kSameKind (pressure turns some endings into bifurcations), those of two
// fingers with kChanceKind.
constexpr double kSameKind = 0.85;
constexpr double kChanceKind = 0.55;
constexpr double kScorePerNat = 20.0;
// Overlaps of fewer minutiae count as this many, or as this share of the
// smaller print's minutiae: an alignment that lays two prints just edge
// to edge pairs a few minutiae by chance, and two captures of one finger
// overlap in most of the smaller one.
constexpr double kMinOverlap = 10.0;
constexpr double kMinOverlapShare = 0.4;
} // namespace

int PrintMatcher::evidence(const Pairing &p, std::size_t smallerPrint)
{
    const double floor =
        std::max(kMinOverlap, kMinOverlapShare * static_cast<double>(smallerPrint));
    const double kinds = p.sameKind * std::log(kSameKind / kChanceKind) +
                         p.otherKind * std::log((1.0 - kSameKind) / (1.0 - kChanceKind));
    const double overlap = std::sqrt(static_cast<double>(std::max(p.overlapA, p.paired)) *
                                     static_cast<double>(std::max(p.overlapB, p.paired)));
    const double paired = std::max(0, p.paired - 2);
    const double unpaired = std::max(0.0, std::max(overlap, floor) - p.paired);
    const double senseless = std::min(static_cast<double>(p.senseless), paired);
    const double ratio = paired * std::log(kSameFinger / kChance) -
                         senseless * std::log(kSenselessChance) +
                         unpaired * std::log((1.0 - kSameFinger) / (1.0 - kChance)) + kinds;
    return static_cast<int>(std::clamp(kScorePerNat * ratio, 0.0, static_cast<double>(kMaxScore)));
}

PrintMatcher::PrintMatcher()
    : m_votes(static_cast<std::size_t>(kRotationBins * kShiftBins * kShiftBins), 0),
      m_sums(m_votes.size(), Alignment{0, 0, 0})
{
}

int PrintMatcher::threshold(int level)
{
    return kThresholds[static_cast<std::size_t>(std::clamp(level, 1, 9) - 1)];
}

int PrintMatcher::identifyThreshold(int level, long comparisons)
{
    const double decades = std::log10(static_cast<double>(std::max(1L, comparisons)));
    return threshold(level) + static_cast<int>(std::lround(kScorePerDecade * decades));
}

void PrintMatcher::vote(const PreparedPrint &a, const PreparedPrint &b)
{
    const float period = a.period;
    // The longest pairs of `b`: pairs of `a` beyond them find no partner.
    int lastBin = static_cast<int>(b.binStart.size()) - 2;
    while (lastBin > 0 && b.binStart[static_cast<std::size_t>(lastBin)] ==
                              b.binStart[static_cast<std::size_t>(lastBin + 1)])
        --lastBin;
    auto keyBelow = [](const PreparedPrint::Pair &p, float key) { return p.alphaKey < key; };
    for (const PreparedPrint::Pair &p : a.pairs) {
        if (p.from > p.to)
            continue; // each pair of `a` once; `b` offers both orders
        const float tolerance = kPairLengthTolerance + kPairLengthStretch * p.length;
        const int firstBin = std::max(0, PreparedPrint::lengthBin(p.length - tolerance));
        if (firstBin > lastBin)
            break; // the pairs of `a` come by length
        const int endBin = std::min(lastBin, PreparedPrint::lengthBin(p.length + tolerance));
        // The first angles within tolerance on the half turn: one run of
        // the bin, or two where the tolerance wraps round.
        const float low = p.alphaKey - kPairAngleTolerance;
        const float high = p.alphaKey + kPairAngleTolerance;
        const std::array<std::array<float, 2>, 2> runs = {
            std::array<float, 2>{std::max(low, 0.0f), std::min(high, kPi)},
            low < 0.0f   ? std::array<float, 2>{low + kPi, kPi}
            : high > kPi ? std::array<float, 2>{0.0f, high - kPi}
                         : std::array<float, 2>{0.0f, 0.0f}};
        const bool fromSensed = a.points[p.from].sensed;
        const bool toSensed = a.points[p.to].sensed;
        for (int bin = firstBin; bin <= endBin; ++bin) {
            const auto binBegin = b.pairs.begin() + b.binStart[static_cast<std::size_t>(bin)];
            const auto binEnd = b.pairs.begin() + b.binStart[static_cast<std::size_t>(bin + 1)];
            for (const auto &run : runs) {
                if (run[1] <= run[0])
                    continue;
                for (auto q = std::lower_bound(binBegin, binEnd, run[0], keyBelow);
                     q != binEnd && q->alphaKey <= run[1]; ++q) {
                    if (std::fabs(q->length - p.length) > tolerance ||
                        directionGap(p.alphaFrom, fromSensed, q->alphaFrom,
                                     b.points[q->from].sensed, period) > kPairAngleTolerance ||
                        directionGap(p.alphaTo, toSensed, q->alphaTo, b.points[q->to].sensed,
                                     period) > kPairAngleTolerance)
                        continue;
                    addVote(a, b, p, *q);
                }
            }
        }
    }
}

void PrintMatcher::addVote(const PreparedPrint &a, const PreparedPrint &b,
                           const PreparedPrint::Pair &p, const PreparedPrint::Pair &q)
{
    const float rotation = wrapAngle(q.angle - p.angle);
    if (std::fabs(rotation) > kMaxRotation)
        return;
    const PreparedPrint::Point &a1 = a.points[p.from];
    const PreparedPrint::Point &a2 = a.points[p.to];
    const PreparedPrint::Point &b1 = b.points[q.from];
    const PreparedPrint::Point &b2 = b.points[q.to];
    const float c = std::cos(rotation);
    const float s = std::sin(rotation);
    const float ax = (a1.x + a2.x) / 2 - kPivotX;
    const float ay = (a1.y + a2.y) / 2 - kPivotY;
    const float shiftX = (b1.x + b2.x) / 2 - kPivotX - (c * ax - s * ay);
    const float shiftY = (b1.y + b2.y) / 2 - kPivotY - (s * ax + c * ay);
    const int r = binOf(rotation, kRotationBin, kRotationBins);
    const int x = binOf(shiftX, kShiftBin, kShiftBins);
    const int y = binOf(shiftY, kShiftBin, kShiftBins);
    if (r < 0 || x < 0 || y < 0)
        return;
    const auto bin = static_cast<std::size_t>((r * kShiftBins + x) * kShiftBins + y);
    if (m_votes[bin]++ == 0) {
        m_touched.push_back(static_cast<int>(bin));
        m_sums[bin] = Alignment{0, 0, 0};
    }
    m_sums[bin].rotation += rotation;
    m_sums[bin].shiftX += shiftX;
    m_sums[bin].shiftY += shiftY;
}

int PrintMatcher::neighbourhoodVotes(int bin, Alignment *sum) const
{
    const int r = bin / (kShiftBins * kShiftBins);
    const int x = bin / kShiftBins % kShiftBins;
    const int y = bin % kShiftBins;
    int votes = 0;
    for (int dr = std::max(0, r - 1); dr <= std::min(kRotationBins - 1, r + 1); ++dr)
        for (int dx = std::max(0, x - 1); dx <= std::min(kShiftBins - 1, x + 1); ++dx)
            for (int dy = std::max(0, y - 1); dy <= std::min(kShiftBins - 1, y + 1); ++dy) {
                const auto k = static_cast<std::size_t>((dr * kShiftBins + dx) * kShiftBins + dy);
                if (m_votes[k] == 0)
                    continue;
                votes += m_votes[k];
                if (sum) {
                    sum->rotation += m_sums[k].rotation;
                    sum->shiftX += m_sums[k].shiftX;
                    sum->shiftY += m_sums[k].shiftY;
                }
            }
    return votes;
}

int PrintMatcher::score(const PreparedPrint &a, const PreparedPrint &b)
{
    if (a.points.size() < 3 || b.points.size() < 3 || a.period != b.period)
        return 0;
    m_touched.clear();
    vote(a, b);

    // The votes of one alignment straddle neighbouring bins: a bin weighs
    // and aligns as its neighbourhood does.
    std::array<std::pair<int, int>, kCandidates> best{};
    best.fill({-1, 0});
    for (const int bin : m_touched) {
        const int weight = neighbourhoodVotes(bin, nullptr);
        for (std::size_t k = 0; k < best.size(); ++k) {
            if (best[k].first < 0 || weight > best[k].second) {
                std::copy_backward(best.begin() + static_cast<std::ptrdiff_t>(k), best.end() - 1,
                                   best.end());
                best[k] = {bin, weight};
                break;
            }
        }
    }
    int result = 0;
    for (const auto &[bin, weight] : best) {
        if (bin < 0)
            break;
        Alignment t{0, 0, 0};
        const auto votes = static_cast<float>(neighbourhoodVotes(bin, &t));
        t = Alignment{t.rotation / votes, t.shiftX / votes, t.shiftY / votes};
        const Pairing p = pairUnder(a, b, t);
        const int s = evidence(p, std::min(a.points.size(), b.points.size()));
        result = std::max(result, std::min(s, kMaxScore));
    }
    for (const int bin : m_touched)
        m_votes[static_cast<std::size_t>(bin)] = 0;
    return result;
}

PrintMatcher::Pairing PrintMatcher::pairUnder(const PreparedPrint &a, const PreparedPrint &b,
                                              Alignment &t)
{
    std::array<int, FingerTemplate::kMaxMinutiae> partner{};
    Pairing result;
    for (int round = 0; round <= kRefinements; ++round) {
        const float c = std::cos(t.rotation);
        const float s = std::sin(t.rotation);
        m_moved.clear();
        for (const PreparedPrint::Point &p : a.points)
            m_moved.push_back({c * (p.x - kPivotX) - s * (p.y - kPivotY) + kPivotX + t.shiftX,
                               s * (p.x - kPivotX) + c * (p.y - kPivotY) + kPivotY + t.shiftY,
                               p.theta + t.rotation, p.kind, p.sensed});
        m_candidates.clear();
        std::array<bool, FingerTemplate::kMaxMinutiae> covered{};
        int overlapA = 0;
        for (std::size_t i = 0; i < m_moved.size(); ++i) {
            const PreparedPrint::Point &p = m_moved[i];
            bool overlaps = false;
            forPointsNear(b.points, p.x, kOverlapRadius, [&](std::size_t k) {
                const PreparedPrint::Point &q = b.points[k];
                const float d = squared(q.x - p.x, q.y - p.y);
                if (d > kOverlapRadius * kOverlapRadius)
                    return;
                overlaps = covered[k] = true;
                if (d <= kPointDistance * kPointDistance &&
                    directionGap(p.theta, p.sensed, q.theta, q.sensed, a.period) <=
                        kPointAngleTolerance)
                    m_candidates.push_back(
                        {d, static_cast<unsigned char>(i), static_cast<unsigned char>(k)});
            });
            overlapA += overlaps ? 1 : 0;
        }
        // Nearest pairs first, each minutia in one pair at most.
        std::sort(m_candidates.begin(), m_candidates.end(),
                  [](const Candidate &x, const Candidate &y) { return x.distance < y.distance; });
        partner.fill(-1);
        std::array<bool, FingerTemplate::kMaxMinutiae> taken{};
        int paired = 0;
        int sameKind = 0;
        int otherKind = 0;
        int senseless = 0;
        for (const Candidate &k : m_candidates) {
            if (partner[k.from] >= 0 || taken[k.to])
                continue;
            partner[k.from] = k.to;
            taken[k.to] = true;
            ++paired;
            const unsigned char kindA = a.points[k.from].kind;
            const unsigned char kindB = b.points[k.to].kind;
            if (kindA != 0 && kindB != 0)
                ++(kindA == kindB ? sameKind : otherKind);
            if (!m_moved[k.from].sensed || !b.points[k.to].sensed)
                ++senseless;
        }
        if (paired <= result.paired && round > 0)
            break;
        result.paired = paired;
        result.sameKind = sameKind;
        result.otherKind = otherKind;
        result.senseless = senseless;
        result.overlapA = overlapA;
        result.overlapB = static_cast<int>(std::count(covered.begin(), covered.end(), true));
        if (paired < 3 || round == kRefinements)
            break;
        // The rigid motion that fits the pairs best (least squares) is the
        // alignment of the next round.
        float ax = 0, ay = 0, bx = 0, by = 0;
        for (std::size_t i = 0; i < a.points.size(); ++i)
            if (partner[i] >= 0) {
                ax += a.points[i].x;
                ay += a.points[i].y;
                bx += b.points[static_cast<std::size_t>(partner[i])].x;
                by += b.points[static_cast<std::size_t>(partner[i])].y;
            }
        ax /= paired;
        ay /= paired;
        bx /= paired;
        by /= paired;
        float dot = 0, cross = 0;
        for (std::size_t i = 0; i < a.points.size(); ++i)
            if (partner[i] >= 0) {
                const PreparedPrint::Point &q = b.points[static_cast<std::size_t>(partner[i])];
                const float px = a.points[i].x - ax;
                const float py = a.points[i].y - ay;
                dot += px * (q.x - bx) + py * (q.y - by);
                cross += px * (q.y - by) - py * (q.x - bx);
            }
        const float rotation = std::atan2(cross, dot);
        const float cr = std::cos(rotation);
        const float sr = std::sin(rotation);
        ax -= kPivotX;
        ay -= kPivotY;
        t = Alignment{rotation, bx - kPivotX - (cr * ax - sr * ay),
                      by - kPivotY - (sr * ax + cr * ay)};
    }
    return result;
}
