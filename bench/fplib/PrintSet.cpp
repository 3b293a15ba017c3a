/*
 * Renders simulated fingers and runs the extraction on each image, giving the captures that the
 * measurements compare. Both builders size the set first and let each worker fill only its own
 * finger, so no lock is needed and a finger's position does not depend on the threads. Seeds are
 * computed from the finger and capture numbers, which makes a set repeatable.
 */
#include "PrintSet.h"

#include "Workers.h"

#include "fplib/FpmBackend.h"
#include "fplib/MatchingBackend.h"
#include "fplib/synth/SyntheticFinger.h"

namespace
{
constexpr int kWidth = MatchingBackend::kImageWidth;
constexpr int kHeight = MatchingBackend::kImageHeight;

Capture extract(FpmBackend &backend, const std::vector<std::uint8_t> &image, bool harsh)
{
    Capture capture;
    std::int32_t quality = 0;
    // A refused extraction is marked, not dropped, so captures keep the positions by which callers
    // pick them.
    capture.usable = backend.getMinutiae(image.data(), capture.templ.data(), &quality) == kFpmOk;
    capture.harsh = harsh;
    return capture;
}
} // namespace

PrintSet realisticSet(const RealisticPlan &plan, const Workers &workers)
{
    PrintSet set(static_cast<std::size_t>(plan.fingers));
    workers.run(plan.fingers, [&](int f, FpmBackend &backend) {
        const std::uint32_t seed = plan.firstSeed + static_cast<std::uint32_t>(f);
        const RealisticFinger finger(seed, plan.spacing);
        PrintFinger &out = set[static_cast<std::size_t>(f)];
        out.fingerClass = finger.fingerClass();
        std::vector<std::uint8_t> image(kWidth * kHeight);
        for (std::size_t c = 0; c < plan.harshness.size(); ++c) {
            const double harshness = plan.harshness[c];
            // Finger seed 10000 gives its captures the seeds 1000000, 1000001 and so on; they stay
            // distinct between fingers up to 100 captures each.
            finger.render(
                RealisticImpression::random(seed * 100u + static_cast<std::uint32_t>(c), harshness),
                image.data(), kWidth, kHeight);
            // Of the harshness values, 0.5 falls below the mark and 0.8 and 1.0 above it.
            out.captures.push_back(extract(backend, image, harshness >= 0.75));
        }
    });
    return set;
}

PrintSet syntheticSet(int fingers, int captures, std::uint32_t firstSeed, const Workers &workers)
{
    PrintSet set(static_cast<std::size_t>(fingers));
    workers.run(fingers, [&](int f, FpmBackend &backend) {
        const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(f);
        const SyntheticFinger finger(seed);
        std::vector<std::uint8_t> image(kWidth * kHeight);
        for (int c = 0; c < captures; ++c) {
            finger.render(Impression::random(seed * 1000u + static_cast<std::uint32_t>(c)),
                          image.data(), kWidth, kHeight);
            // The image buffer is reused, so the extraction has to come before the next render.
            set[static_cast<std::size_t>(f)].captures.push_back(extract(backend, image, false));
        }
    });
    return set;
}
