/*
 * Turns a grey image into a fingerprint template. One RidgeAnalysis of the image serves both the
 * chosen minutiae source and the final loop. Either source hands over the same kind of list, with
 * position, kind and direction in radians, so the border test, the packing into small integers,
 * the sorting and the cap are shared.
 */
#include "fplib/TemplateExtractor.h"

#include "fplib/Angles.h"
#include "fplib/MinutiaShape.h"
#include "fplib/MinutiaeCleanup.h"
#include "fplib/MinutiaeDetector.h"
#include "fplib/RidgeAnalysis.h"
#include "fplib/RidgeEnhancement.h"
#include "fplib/RidgeSkeleton.h"
#include "fplib/SkeletonMinutiae.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Fewer minutiae than this cannot be told apart from another finger.
constexpr int kMinUsableMinutiae = 8;
// A minutia's direction is measured over about a ridge period of line.
constexpr double kTracePeriods = 1.1;
// Beyond this the skeleton's own direction is trusted over the
// orientation field's.
constexpr double kMaxDisagreement = 35.0 * std::numbers::pi / 180.0;

// Takes only positions from the detector; kind and direction are read from the grey image around
// each one. The bounds tests stand first, so that wellInside is asked only about pixels of the
// image.
std::vector<FoundMinutia> fromLibfprint(const std::uint8_t *image, int width, int height,
                                        const RidgeAnalysis &ridges)
{
    std::vector<FoundMinutia> found;
    for (const DetectedPoint &p : detectMinutiae(image, width, height)) {
        // The shape takes time: only for minutiae that stay.
        if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height || !ridges.wellInside(p.x, p.y))
            continue;
        const MinutiaShape shape =
            minutiaShape(image, width, height, p.x, p.y, ridges.orientationAt(p.x, p.y));
        found.push_back({p.x, p.y, shape.kind, shape.direction});
    }
    return found;
}

std::vector<FoundMinutia> fromSkeleton(const std::uint8_t *image, int width, int height,
                                       const RidgeAnalysis &ridges)
{
    const RidgeEnhancement enhanced(image, width, height, ridges);
    const RidgeSkeleton skeleton(enhanced.ridges(), width, height);
    // Sets the trace length too: a mean period of 9 pixels gives lround(9.9) = 10 steps.
    const double period = enhanced.meanPeriod();
    std::vector<FoundMinutia> found = removeFalseMinutiae(
        skeletonMinutiae(skeleton, static_cast<int>(std::lround(kTracePeriods * period))), skeleton,
        period);
    // The orientation field covers only half a turn, so the traced direction is still needed to
    // tell which way along the ridge the minutia points.
    for (FoundMinutia &m : found)
        m.direction =
            directedOrientation(enhanced.orientationAt(m.x, m.y), m.direction, kMaxDisagreement);
    return found;
}
} // namespace

Extraction extractTemplate(const std::uint8_t *image, int width, int height, MinutiaeSource source)
{
    Extraction result;
    const RidgeAnalysis ridges(image, width, height);
    FingerTemplate &t = result.templ;
    t.width = width;
    t.height = height;
    t.quality = ridges.quality();
    const std::vector<FoundMinutia> found = source == MinutiaeSource::Skeleton
                                                ? fromSkeleton(image, width, height, ridges)
                                                : fromLibfprint(image, width, height, ridges);
    for (const FoundMinutia &p : found) {
        if (!ridges.wellInside(p.x, p.y))
            continue;
        TemplateMinutia m;
        m.x = static_cast<std::uint16_t>(p.x);
        m.y = static_cast<std::uint16_t>(p.y);
        const double turn = p.direction / (2.0 * std::numbers::pi);
        // A whole turn is 256 steps, so pi / 2 gives 64. Just below 2 pi, 255.7 rounds to 256 and
        // the mask wraps it to 0.
        m.direction = static_cast<std::uint8_t>(std::lround(turn * 256.0) & 0xff);
        m.kind = p.kind;
        m.quality = static_cast<std::uint8_t>(
            std::clamp(std::lround(100.0 * ridges.coherenceAt(p.x, p.y)), 0L, 100L));
        t.minutiae.push_back(m);
    }
    // Keep the most reliable ones when there are more than the template holds.
    std::stable_sort(
        t.minutiae.begin(), t.minutiae.end(),
        [](const TemplateMinutia &a, const TemplateMinutia &b) { return a.quality > b.quality; });
    // The list runs from best to worst here, so the cut drops the lowest qualities; among equals
    // the earlier found stay.
    if (static_cast<int>(t.minutiae.size()) > FingerTemplate::kMaxMinutiae)
        t.minutiae.resize(FingerTemplate::kMaxMinutiae);
    // Counted after the border test and the cap: 8 is enough, 7 is not. The template is filled
    // either way.
    result.usable = static_cast<int>(t.minutiae.size()) >= kMinUsableMinutiae;
    return result;
}
