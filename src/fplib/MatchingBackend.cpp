#include "fplib/MatchingBackend.h"

#include "fplib/FpLib.h"
#include "fplib/ImageFitting.h"
#include "fplib/TemplateExtractor.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace
{
// Records of more templates than this are no fingerprint list of ours.
constexpr int kMaxTemplatesPerRecord = 16;
// A stored record whose first template scores below this against the
// probe's first shows no likeness worth comparing the others for.
constexpr int kScreen = 1;

// A template of the scanner's part `area` as one of the whole image.
void placeInImage(FingerTemplate &t, const ImageArea &area)
{
    for (TemplateMinutia &m : t.minutiae) {
        m.x = static_cast<std::uint16_t>(m.x + area.x);
        m.y = static_cast<std::uint16_t>(m.y + area.y);
    }
    t.width = MatchingBackend::kImageWidth;
    t.height = MatchingBackend::kImageHeight;
}

void putInt32(std::uint8_t *out, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}
} // namespace

int MatchingBackend::getDeviceInfo(std::uint8_t *info)
{
    if (!info)
        return kFpmBadTemplate;
    std::memset(info, 0, kFpmDeviceInfoSize);
    if (!scannerPresent())
        return kFpmNoScanner;
    putInt32(info + 8, kImageWidth);
    putInt32(info + 12, kImageHeight);
    return kFpmOk;
}

int MatchingBackend::getMinutiae(const std::uint8_t *image, std::uint8_t *templ,
                                 std::int32_t *quality)
{
    if (!image || !templ || !quality)
        return kFpmBadTemplate;
    // Over the scanner's own pixels: the padding around a small sensor's
    // image is neither missing print nor the print's border.
    const ImageArea area = clipArea(m_sensorArea, kImageWidth, kImageHeight);
    const std::vector<std::uint8_t> part = cropImage(image, kImageWidth, area);
    Extraction extraction = extractTemplate(part.data(), area.width, area.height, m_minutiaeSource);
    placeInImage(extraction.templ, area);
    extraction.templ.encode(templ);
    *quality = extraction.templ.quality;
    return extraction.usable ? kFpmOk : kFpmNoFinger;
}

int MatchingBackend::matchForRegister(const std::uint8_t *first, const std::uint8_t *second,
                                      int level)
{
    const std::optional<FingerTemplate> a = FingerTemplate::decode(first);
    const std::optional<FingerTemplate> b = FingerTemplate::decode(second);
    if (!a || !b)
        return kFpmBadTemplate;
    const bool halfTurn = !a->directed() || !b->directed();
    const int score = m_matcher.score(PreparedPrint(*a, halfTurn), PreparedPrint(*b, halfTurn));
    return score >= PrintMatcher::threshold(level) ? kFpmOk : kFpmNoMatch;
}

int MatchingBackend::identify(const std::uint8_t *record, int level, int count,
                              int templatesPerRecord, const std::uint8_t *records,
                              std::int32_t *index)
{
    if (!index)
        return kFpmBadTemplate;
    *index = -1;
    if (!record || count < 0 || templatesPerRecord < 1 ||
        templatesPerRecord > kMaxTemplatesPerRecord || (count > 0 && !records))
        return kFpmBadTemplate;

    // Each probe template prepared both ways: with the sense of its
    // directions for stored templates that have one, on the half turn for
    // the others (and when the probe itself has none).
    std::vector<PreparedPrint> probes;
    std::vector<PreparedPrint> halfTurnProbes;
    for (int t = 0; t < 2; ++t)
        if (auto decoded = FingerTemplate::decode(record + t * kFpmTemplateSize)) {
            probes.emplace_back(*decoded);
            halfTurnProbes.emplace_back(*decoded, true);
        }
    if (probes.empty())
        return kFpmBadTemplate;
    auto compare = [&](std::size_t p, const FingerTemplate &stored, float reach) {
        const PreparedPrint &probe = stored.directed() ? probes[p] : halfTurnProbes[p];
        return m_matcher.score(probe, PreparedPrint(stored, probe.onHalfTurn(), reach));
    };

    // Most stored records are other fingers: one comparison of the first
    // templates over the short pairs screens them out, and only a record
    // that shows some likeness there is compared template by template. The threshold
    // grows with the comparisons the list offers.
    const int threshold = PrintMatcher::identifyThreshold(
        level, static_cast<long>(count) * static_cast<long>(templatesPerRecord));
    int bestScore = 0;
    const auto recordSize = static_cast<std::size_t>(templatesPerRecord) * kFpmTemplateSize;
    for (int r = 0; r < count; ++r) {
        const std::uint8_t *stored = records + static_cast<std::size_t>(r) * recordSize;
        std::vector<FingerTemplate> candidates;
        int recordScore = -1;
        for (int t = 0; t < templatesPerRecord; ++t) {
            std::optional<FingerTemplate> decoded =
                FingerTemplate::decode(stored + static_cast<std::size_t>(t) * kFpmTemplateSize);
            if (!decoded)
                continue;
            candidates.push_back(std::move(*decoded));
            if (recordScore < 0) {
                recordScore = compare(0, candidates.front(), PreparedPrint::kScreenPairLength);
                if (recordScore < kScreen)
                    break;
            }
        }
        if (recordScore < kScreen)
            continue;
        for (std::size_t p = 0; p < probes.size(); ++p)
            for (std::size_t c = 0; c < candidates.size(); ++c)
                recordScore =
                    std::max(recordScore, compare(p, candidates[c], PreparedPrint::kMaxPairLength));
        if (recordScore >= threshold && recordScore > bestScore) {
            bestScore = recordScore;
            *index = r;
        }
    }
    return *index >= 0 ? kFpmOk : kFpmNoMatch;
}
