// The fingerprint library over synthetic fingers, every figure through the
// FPM... operations:
//  1. 1:1 quality: every pair of captures compared with FPMMatchForRegister
//     at each level 1-9; false match and false non-match rates, impostors
//     of one ridge class apart, the equal error rate. On the present
//     generator (50 fingers x 3 captures) and on the realistic one
//     (FINGERS x 4 captures, two careful and two harsh), plus a held-out
//     realistic set of other seeds, other ridge spacing and other
//     captures, on which nothing is tuned;
//  2. the enrolment's duplicate check with FPMIdentify over USERS enrolled
//     users: false "already registered" refusals of new users and true
//     duplicates found;
//  3. speed on one core: FPMGetMinutiaeEx per 256 x 288 image, FPMIdentify
//     over USERS users (against USERS FPMMatchForRegister calls) and over
//     lists of up to 5,000 users.
// Usage: bench_fplib [FINGERS] [USERS] [THREADS] [MINUTIAE]   (defaults 200,
// 625, 4 and the library's default; the threads share out the pairs, the
// timings run on one; MINUTIAE is "libfprint" for libfprint's detector
// with the shape read off the ridges around each minutia, "skeleton" for
// our own extraction from the thinned ridges; run once with each to
// compare them on the same prints)

#include "DuplicateCheck.h"
#include "ErrorRates.h"
#include "PrintSet.h"
#include "Workers.h"

#include "fplib/FpLib.h"
#include "fplib/MatchingBackend.h"
#include "fplib/SimulatedScanner.h"
#include "fplib/synth/RealisticFinger.h"
#include "fplib/synth/SyntheticFinger.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kWidth = MatchingBackend::kImageWidth;
constexpr int kHeight = MatchingBackend::kImageHeight;
constexpr int kRegistrationLevel = 5; // the enrolment's default, "5 : Normal"
constexpr int kProbes = 10;

double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// FPMGetMinutiaeEx alone, the images rendered beforehand.
double extractionTime(const std::vector<std::vector<std::uint8_t>> &images)
{
    Template t{};
    std::int32_t quality = 0;
    const auto start = Clock::now();
    for (const auto &image : images)
        FPMGetMinutiaeEx(image.data(), t.data(), &quality);
    return milliseconds(Clock::now() - start) / static_cast<double>(images.size());
}

std::optional<MinutiaeSource> sourceNamed(const char *name)
{
    if (std::strcmp(name, "libfprint") == 0)
        return MinutiaeSource::Libfprint;
    if (std::strcmp(name, "skeleton") == 0)
        return MinutiaeSource::Skeleton;
    return std::nullopt;
}

void extractionSpeed()
{
    constexpr int kImages = 40;
    std::vector<std::vector<std::uint8_t>> realistic;
    std::vector<std::vector<std::uint8_t>> present;
    for (std::uint32_t i = 0; i < kImages; ++i) {
        std::vector<std::uint8_t> image(kWidth * kHeight);
        RealisticFinger(700000 + i)
            .render(RealisticImpression::random(i, i % 2 ? 1.0 : 0.5), image.data(), kWidth,
                    kHeight);
        realistic.push_back(image);
        SyntheticFinger(700000 + i).render(Impression::random(i), image.data(), kWidth, kHeight);
        present.push_back(image);
    }
    std::printf("extraction (FPMGetMinutiaeEx, one core, %dx%d): %.1f ms per realistic image, "
                "%.1f ms per present-generator image (goal <= 60 ms)\n",
                kWidth, kHeight, extractionTime(realistic), extractionTime(present));
}

std::vector<std::uint8_t> listOf(const PrintSet &users, std::size_t repeat)
{
    std::vector<std::uint8_t> list;
    for (std::size_t r = 0; r < repeat; ++r)
        for (const PrintFinger &user : users)
            for (std::size_t c = 0; c < 2; ++c)
                list.insert(list.end(), user.captures[c].templ.begin(),
                            user.captures[c].templ.end());
    return list;
}

std::vector<std::uint8_t> recordOf(const PrintFinger &finger, std::size_t first)
{
    std::vector<std::uint8_t> record(finger.captures[first].templ.begin(),
                                     finger.captures[first].templ.end());
    record.insert(record.end(), finger.captures[first + 1].templ.begin(),
                  finger.captures[first + 1].templ.end());
    return record;
}

// FPMIdentify at level 7 of probes not in the list (the whole list is
// searched) and of enrolled users presented again.
void identifySpeed(const char *generator, const PrintSet &users, const PrintSet &strangers)
{
    const std::size_t count = users.size();
    const std::size_t recordSize = 2 * kFpmTemplateSize;
    for (const std::size_t repeat :
         {std::size_t{1}, std::size_t{2}, std::size_t{4}, std::size_t{8}}) {
        const std::vector<std::uint8_t> list = listOf(users, repeat);
        const int records = static_cast<int>(count * repeat);
        double strangerTime = 0.0;
        double userTime = 0.0;
        double oneByOne = 0.0;
        int right = 0;
        // The longer lists take one probe of each kind: the time per
        // record is what they show.
        const int probes = repeat == 1 ? kProbes : 1;
        for (int p = 0; p < probes; ++p) {
            const std::vector<std::uint8_t> stranger =
                recordOf(strangers[static_cast<std::size_t>(p) % strangers.size()], 0);
            std::int32_t index = -1;
            auto start = Clock::now();
            int result = FPMIdentify(stranger.data(), 7, records, 2, list.data(), &index);
            strangerTime += milliseconds(Clock::now() - start);
            right += result != kFpmOk && index < 0 ? 1 : 0;

            const std::size_t user = (static_cast<std::size_t>(p) * 61) % count;
            const std::vector<std::uint8_t> again = recordOf(users[user], 2);
            start = Clock::now();
            result = FPMIdentify(again.data(), 7, records, 2, list.data(), &index);
            userTime += milliseconds(Clock::now() - start);
            right +=
                result == kFpmOk && index >= 0 && static_cast<std::size_t>(index) % count == user
                    ? 1
                    : 0;

            if (repeat == 1) {
                start = Clock::now();
                for (int r = 0; r < records; ++r)
                    FPMMatchForRegister(stranger.data(), list.data() + r * recordSize, 7);
                oneByOne += milliseconds(Clock::now() - start);
            }
        }
        std::printf("identify (%s, %d users%s): %.1f ms per FPMIdentify of a new finger, %.1f ms "
                    "of an enrolled one; %d of %d probes right",
                    generator, records, repeat > 1 ? ", the list repeated" : "",
                    strangerTime / probes, userTime / probes, right, 2 * probes);
        if (repeat == 1)
            std::printf("; %.1f ms per %d x FPMMatchForRegister, ratio %.2f", oneByOne / kProbes,
                        records, strangerTime / oneByOne);
        std::printf("\n");
    }
}
} // namespace

int main(int argc, char **argv)
{
    const int fingers = argc > 1 ? std::atoi(argv[1]) : 200;
    const int users = argc > 2 ? std::atoi(argv[2]) : 625;
    const std::optional<MinutiaeSource> source =
        argc > 4 ? sourceNamed(argv[4]) : kDefaultMinutiaeSource;
    if (!source) {
        std::fprintf(stderr, "bench_fplib: MINUTIAE is libfprint or skeleton\n");
        return 2;
    }
    const Workers workers(argc > 3 ? std::atoi(argv[3]) : 4, *source);
    auto backend = std::make_unique<SimulatedScanner>();
    backend->setMinutiaeSource(*source);
    FPMInstallBackend(std::move(backend));
    if (FPMInitLibrary(0) != kFpmOk)
        return 1;
    const auto start = Clock::now();
    std::printf("minutiae: %s\n", *source == MinutiaeSource::Skeleton
                                      ? "skeleton (our own extraction)"
                                      : "libfprint's detector");

    ErrorRates::measure(syntheticSet(50, 3, 5000, workers), workers)
        .print("present generator, 50 fingers x 3 captures:");
    std::fflush(stdout);

    const RealisticPlan tuning{fingers, 10000, {}, {0.5, 0.5, 1.0, 1.0}};
    ErrorRates::measure(realisticSet(tuning, workers), workers)
        .print("realistic generator, 2 careful and 2 harsh captures per finger:");
    std::fflush(stdout);

    const RealisticPlan heldOut{fingers / 2, 900000, {7.5, 11.5}, {0.8, 0.8, 0.8, 0.8}};
    ErrorRates::measure(realisticSet(heldOut, workers), workers)
        .print("held out: realistic generator, other seeds, ridge spacing 7.5-11.5 px, 4 "
               "captures of harshness 0.8:");
    std::fflush(stdout);

    const PrintSet enrolled = realisticSet({users, 200000, {}, {0.3, 0.3, 0.8, 0.8}}, workers);
    const PrintSet newcomers = realisticSet({300, 300000, {}, {0.5, 0.5, 0.8, 0.8}}, workers);
    DuplicateCheck::run(enrolled, newcomers, kRegistrationLevel, workers);
    std::fflush(stdout);

    extractionSpeed();
    identifySpeed("realistic", enrolled, newcomers);
    identifySpeed("present generator", syntheticSet(users, 4, 15000, workers),
                  syntheticSet(kProbes, 2, 40000, workers));
    std::printf("run time %.0f s\n", milliseconds(Clock::now() - start) / 1000.0);
    FPMExitLibrary();
    return 0;
}
