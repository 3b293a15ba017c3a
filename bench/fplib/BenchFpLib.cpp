// The fingerprint matcher over synthetic fingers:
//  1. quality: every pair of captures of FINGERS fingers (3 captures each)
//     compared; false matches and false non-matches at each level;
//  2. speed: FPMIdentify of one print against a list of 625 users with one
//     record each, as a ratio to 625 FPMMatchForRegister calls of the same
//     print in the same run (goal <= 1.2).
// Usage: bench_fplib [FINGERS] [USERS]   (defaults 50 and 625)

#include "fplib/FingerTemplate.h"
#include "fplib/FpLib.h"
#include "fplib/MatchingBackend.h"
#include "fplib/PrintMatcher.h"
#include "fplib/SimulatedScanner.h"
#include "fplib/synth/SyntheticFinger.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
using Template = std::array<std::uint8_t, kFpmTemplateSize>;
using Clock = std::chrono::steady_clock;

constexpr int kCaptures = 3;
constexpr std::uint32_t kFirstFinger = 5000;

Template extract(std::uint32_t finger, std::uint32_t capture)
{
    std::vector<std::uint8_t> image(MatchingBackend::kImageWidth * MatchingBackend::kImageHeight);
    SyntheticFinger(finger).render(Impression::random(finger * 1000u + capture), image.data(),
                                   MatchingBackend::kImageWidth, MatchingBackend::kImageHeight);
    Template t{};
    std::int32_t quality = 0;
    FPMGetMinutiaeEx(image.data(), t.data(), &quality);
    return t;
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void matcherQuality(int fingers)
{
    std::vector<std::vector<Template>> prints(static_cast<std::size_t>(fingers));
    const auto start = Clock::now();
    for (int f = 0; f < fingers; ++f)
        for (int c = 0; c < kCaptures; ++c)
            prints[static_cast<std::size_t>(f)].push_back(extract(kFirstFinger + f, c));
    std::printf("extraction: %.1f ms per image\n",
                1000.0 * seconds(Clock::now() - start) / (fingers * kCaptures));

    // The decision of FPMMatchForRegister is score >= threshold(level):
    // score every pair once and apply each level's threshold.
    PrintMatcher matcher;
    std::vector<int> genuine;
    std::vector<int> impostor;
    for (int f = 0; f < fingers; ++f)
        for (int c = 0; c < kCaptures; ++c)
            for (int g = f; g < fingers; ++g)
                for (int d = g == f ? c + 1 : 0; d < kCaptures; ++d) {
                    const auto a = FingerTemplate::decode(prints[f][c].data());
                    const auto b = FingerTemplate::decode(prints[g][d].data());
                    const int score =
                        a && b ? matcher.score(PreparedPrint(*a), PreparedPrint(*b)) : 0;
                    (g == f ? genuine : impostor).push_back(score);
                }

    std::printf("matcher quality: %d fingers x %d captures, %zu genuine and %zu impostor pairs\n",
                fingers, kCaptures, genuine.size(), impostor.size());
    std::printf("level  threshold  false matches        false non-matches\n");
    for (int level = 1; level <= 9; ++level) {
        const int threshold = PrintMatcher::threshold(level);
        std::size_t falseMatches = 0;
        std::size_t falseNonMatches = 0;
        for (const int s : impostor)
            falseMatches += s >= threshold ? 1 : 0;
        for (const int s : genuine)
            falseNonMatches += s < threshold ? 1 : 0;
        std::printf("%5d  %9d  %6zu (%7.4f%%)   %6zu (%6.2f%%)\n", level, threshold, falseMatches,
                    100.0 * falseMatches / impostor.size(), falseNonMatches,
                    100.0 * falseNonMatches / genuine.size());
    }
}

void identifySpeed(int users)
{
    std::vector<std::uint8_t> list;
    for (int u = 0; u < users; ++u)
        for (int c = 0; c < 2; ++c) {
            const Template t = extract(kFirstFinger + 10000 + u, c);
            list.insert(list.end(), t.begin(), t.end());
        }
    const std::size_t recordSize = 2 * kFpmTemplateSize;

    constexpr int kProbes = 10;
    double identifyTime = 0.0;
    double registerTime = 0.0;
    int found = 0;
    for (int p = 0; p < kProbes; ++p) {
        // Half the probes are enrolled users, half are not.
        const int user = p % 2 == 0 ? (p * 61) % users : users + p;
        std::vector<std::uint8_t> probe;
        for (int c = 3; c < 5; ++c) {
            const Template t = extract(kFirstFinger + 10000 + user, c);
            probe.insert(probe.end(), t.begin(), t.end());
        }
        auto start = Clock::now();
        std::int32_t index = -1;
        const int result = FPMIdentify(probe.data(), 7, users, 2, list.data(), &index);
        identifyTime += seconds(Clock::now() - start);
        found += (p % 2 == 0) == (result == kFpmOk && index == user) ? 1 : 0;

        start = Clock::now();
        int matches = 0;
        for (int r = 0; r < users; ++r)
            matches += FPMMatchForRegister(probe.data(), list.data() + r * recordSize, 7) == 0;
        registerTime += seconds(Clock::now() - start);
        if (matches > 1)
            std::printf("probe %d matched %d records one by one\n", p, matches);
    }
    std::printf("identify: %d users, %.2f ms per FPMIdentify, %.2f ms per %d x "
                "FPMMatchForRegister, ratio %.2f (goal <= 1.2); %d of %d probes right\n",
                users, 1000.0 * identifyTime / kProbes, 1000.0 * registerTime / kProbes, users,
                identifyTime / registerTime, found, kProbes);
}
} // namespace

int main(int argc, char **argv)
{
    const int fingers = argc > 1 ? std::atoi(argv[1]) : 50;
    const int users = argc > 2 ? std::atoi(argv[2]) : 625;
    FPMInstallBackend(std::make_unique<SimulatedScanner>());
    if (FPMInitLibrary(0) != kFpmOk)
        return 1;
    matcherQuality(fingers);
    identifySpeed(users);
    FPMExitLibrary();
    return 0;
}
