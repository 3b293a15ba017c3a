#include "fplib/TemplateExtractor.h"

#include "fplib/MinutiaShape.h"
#include "fplib/MinutiaeDetector.h"
#include "fplib/RidgeAnalysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Fewer minutiae than this cannot be told apart from another finger.
constexpr int kMinUsableMinutiae = 8;
} // namespace

Extraction extractTemplate(const std::uint8_t *image, int width, int height)
{
    Extraction result;
    const RidgeAnalysis ridges(image, width, height);
    FingerTemplate &t = result.templ;
    t.width = width;
    t.height = height;
    t.quality = ridges.quality();
    for (const DetectedPoint &p : detectMinutiae(image, width, height)) {
        if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height || !ridges.wellInside(p.x, p.y))
            continue;
        TemplateMinutia m;
        m.x = static_cast<std::uint16_t>(p.x);
        m.y = static_cast<std::uint16_t>(p.y);
        const MinutiaShape shape =
            minutiaShape(image, width, height, p.x, p.y, ridges.orientationAt(p.x, p.y));
        const double turn = shape.direction / (2.0 * std::numbers::pi);
        m.direction = static_cast<std::uint8_t>(std::lround(turn * 256.0) & 0xff);
        m.kind = shape.kind;
        m.quality = static_cast<std::uint8_t>(
            std::clamp(std::lround(100.0 * ridges.coherenceAt(p.x, p.y)), 0L, 100L));
        t.minutiae.push_back(m);
    }
    // Keep the most reliable ones when there are more than the template holds.
    std::stable_sort(
        t.minutiae.begin(), t.minutiae.end(),
        [](const TemplateMinutia &a, const TemplateMinutia &b) { return a.quality > b.quality; });
    if (static_cast<int>(t.minutiae.size()) > FingerTemplate::kMaxMinutiae)
        t.minutiae.resize(FingerTemplate::kMaxMinutiae);
    result.usable = static_cast<int>(t.minutiae.size()) >= kMinUsableMinutiae;
    return result;
}
