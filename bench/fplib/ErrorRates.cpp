/*
 * Compares every pair of captures once, files each pair under the highest level at which it
 * matches, and derives the error rates of all levels from those counts. Measuring fills four
 * histograms in parallel, split by same or different finger and by two narrower groups within
 * these; printing sums their upper ends to get the matches at each level. One search per pair
 * therefore serves all nine levels, which holds only while a pair that matches at one level also
 * matches at the lower ones.
 */
#include "ErrorRates.h"

#include "Workers.h"

#include "fplib/FpmBackend.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <numeric>

namespace
{
// Slot 0 of a histogram means no match, so levels 1 to 9 need its ten slots.
constexpr int kLevels = 9;

// The highest level at which the two captures match, 0 for none; a
// refused extraction matches nothing. The levels are stricter upwards, so
// the search starts from the end where the answer is likely.
int highestLevel(FpmBackend &backend, const Capture &a, const Capture &b, bool sameFinger)
{
    if (!a.usable || !b.usable)
        return 0;
    auto matches = [&](int level) {
        return backend.matchForRegister(a.templ.data(), b.templ.data(), level) == kFpmOk;
    };
    // A genuine pair that matches up to level 7 takes three calls from the top (9, 8, 7) instead
    // of eight from the bottom.
    if (sameFinger) {
        for (int level = kLevels; level >= 1; --level)
            if (matches(level))
                return level;
        return 0;
    }
    // Stops at the first refusal: an impostor pair that matches at 1 and 2 but not at 3 gives 2,
    // and one refused at level 1 gives 0 after a single call.
    for (int level = 1; level <= kLevels; ++level)
        if (!matches(level))
            return level - 1;
    return kLevels;
}

std::size_t total(const ErrorRates::Histogram &h)
{
    return std::accumulate(h.begin(), h.end(), std::size_t{0});
}

// Pairs that match at `level` or above.
std::size_t atOrAbove(const ErrorRates::Histogram &h, int level)
{
    return std::accumulate(h.begin() + level, h.end(), std::size_t{0});
}

double percent(std::size_t part, std::size_t whole)
{
    return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

void add(ErrorRates::Histogram &to, const ErrorRates::Histogram &from)
{
    for (std::size_t i = 0; i < to.size(); ++i)
        to[i] += from[i];
}
} // namespace

ErrorRates ErrorRates::measure(const PrintSet &set, const Workers &workers)
{
    // Flattens the set to one row per capture. The pointers lead into the set's own vectors, so
    // the set must not change while the workers run.
    struct Ref {
        std::size_t finger;
        const Capture *capture;
    };
    std::vector<Ref> refs;
    ErrorRates rates;
    for (std::size_t f = 0; f < set.size(); ++f)
        for (const Capture &c : set[f].captures) {
            refs.push_back({f, &c});
            rates.unusable += c.usable ? 0 : 1;
        }
    rates.captures = refs.size();

    std::mutex lock;
    // Row i is compared with the later rows only, so no capture meets itself and no pair is
    // counted twice: four captures give 3 + 2 + 1 + 0 = 6 pairs. An unusable capture still takes
    // part, at level 0, and so raises the false non-matches of its finger.
    workers.run(static_cast<int>(refs.size()), [&](int i, FpmBackend &backend) {
        ErrorRates part;
        const Ref &a = refs[static_cast<std::size_t>(i)];
        for (std::size_t j = static_cast<std::size_t>(i) + 1; j < refs.size(); ++j) {
            const Ref &b = refs[j];
            const bool same = a.finger == b.finger;
            const int level = highestLevel(backend, *a.capture, *b.capture, same);
            if (same) {
                ++part.genuine[static_cast<std::size_t>(level)];
                if (a.capture->harsh || b.capture->harsh)
                    ++part.genuineHarsh[static_cast<std::size_t>(level)];
            } else {
                ++part.impostor[static_cast<std::size_t>(level)];
                // The first test keeps two fingers without a class from counting as the same
                // class.
                if (set[a.finger].fingerClass &&
                    set[a.finger].fingerClass == set[b.finger].fingerClass)
                    ++part.sameClass[static_cast<std::size_t>(level)];
            }
        }
        // Each row is counted in its own part and merged once, so the lock is not taken for every
        // pair.
        const std::lock_guard<std::mutex> guard(lock);
        add(rates.genuine, part.genuine);
        add(rates.genuineHarsh, part.genuineHarsh);
        add(rates.impostor, part.impostor);
        add(rates.sameClass, part.sameClass);
    });
    return rates;
}

void ErrorRates::print(const char *title) const
{
    const std::size_t genuinePairs = total(genuine);
    const std::size_t harshPairs = total(genuineHarsh);
    const std::size_t impostorPairs = total(impostor);
    const std::size_t sameClassPairs = total(sameClass);
    std::printf("%s\n  %zu captures (%zu refused by the extraction), %zu genuine pairs (%zu with "
                "a harsh capture), %zu impostor pairs (%zu of one class); no false match in n "
                "pairs bounds FMR below 3/n = %.5f%%\n",
                title, captures, unusable, genuinePairs, harshPairs, impostorPairs, sameClassPairs,
                percent(3, impostorPairs));
    std::printf("  level  FMR all               FMR same class        FNMR all            FNMR "
                "harsh\n");
    double previousGap = 0.0;
    double previousFmr = 0.0;
    double equalError = -1.0;
    int crossing = 0;
    for (int level = 1; level <= kLevels; ++level) {
        const std::size_t falseMatches = atOrAbove(impostor, level);
        const std::size_t sameClassMatches = atOrAbove(sameClass, level);
        // Genuine pairs below this level, including those in slot 0 that match nowhere.
        const std::size_t refused = genuinePairs - atOrAbove(genuine, level);
        const std::size_t harshRefused = harshPairs - atOrAbove(genuineHarsh, level);
        const double fmr = percent(falseMatches, impostorPairs);
        const double fnmr = percent(refused, genuinePairs);
        std::printf("  %5d  %7zu (%8.5f%%)   %7zu (%8.5f%%)   %6zu (%6.2f%%)   %6zu (%6.2f%%)\n",
                    level, falseMatches, fmr, sameClassMatches,
                    percent(sameClassMatches, sameClassPairs), refused, fnmr, harshRefused,
                    percent(harshRefused, harshPairs));
        // FNMR rises and FMR falls with the level: where their difference
        // changes sign, interpolate the equal error rate.
        const double gap = fnmr - fmr;
        // Only the first level where FNMR reaches FMR is taken; the negative start value marks
        // that none has been found yet.
        if (equalError < 0.0 && gap >= 0.0) {
            crossing = level;
            // Straight line between the two levels. With FMR 0.4 and FNMR 0.1 at one level, then
            // 0.1 and 0.2 at the next, the gaps are -0.3 and 0.1, so the result is 0.4 - 0.3 * 0.3
            // / 0.4 = 0.175. Level 1 has no level before it, so the larger rate serves as an upper
            // bound.
            equalError =
                level == 1 ? std::max(fmr, fnmr)
                           : previousFmr + (fmr - previousFmr) * -previousGap / (gap - previousGap);
        }
        previousGap = gap;
        previousFmr = fmr;
    }
    // When the crossing level shows no error of either kind, an interpolated figure would only
    // reflect the level before it, so the limit of the set's size is reported instead.
    const bool errorless = crossing > 0 && atOrAbove(impostor, crossing) == 0 &&
                           atOrAbove(genuine, crossing) == genuinePairs;
    if (errorless)
        std::printf("  equal error rate: no error of either kind at level %d, so below what the "
                    "set resolves (3/n)\n",
                    crossing);
    else if (equalError < 0.0)
        std::printf("  equal error rate: FNMR stays below FMR up to level 9\n");
    else if (crossing == 1)
        std::printf("  equal error rate: at most %.4f%% (the curves cross at or below level 1)\n",
                    equalError);
    else
        std::printf("  equal error rate: about %.4f%% (the curves cross between levels %d and "
                    "%d)\n",
                    equalError, crossing - 1, crossing);
}
