/*
 * Opens the library on a simulated scanner for the lifetime of one object, and renders synthetic
 * fingers into images from which the library extracts templates. The static helpers build on each
 * other: recordOf calls templateOf by capture number, which calls templateOf by impression.
 */
#include "SimulatedLibrary.h"

#include "fplib/MatchingBackend.h"
#include "fplib/SimulatedScanner.h"
#include "fplib/synth/SyntheticFinger.h"

#include <gtest/gtest.h>

SimulatedLibrary::SimulatedLibrary()
{
    auto scanner = std::make_unique<SimulatedScanner>();
    // Taken before the move below, which leaves the unique_ptr empty.
    m_scanner = scanner.get();
    FPMInstallBackend(std::move(scanner));
    EXPECT_EQ(FPMInitLibrary(0), kFpmOk);
}

SimulatedLibrary::~SimulatedLibrary()
{
    FPMExitLibrary();
}

Template SimulatedLibrary::templateOf(std::uint32_t finger, std::uint32_t capture)
{
    // Finger 23, capture 5 gives seed 23005; captures below 1000 keep the seeds of different
    // fingers apart.
    return templateOf(finger, Impression::random(finger * 1000u + capture));
}

Template SimulatedLibrary::templateOf(std::uint32_t finger, const Impression &impression)
{
    std::vector<std::uint8_t> image(MatchingBackend::kImageWidth * MatchingBackend::kImageHeight);
    SyntheticFinger(finger).render(impression, image.data(), MatchingBackend::kImageWidth,
                                   MatchingBackend::kImageHeight);
    Template templ{};
    std::int32_t quality = -1;
    EXPECT_EQ(FPMGetMinutiaeEx(image.data(), templ.data(), &quality), kFpmOk);
    return templ;
}

std::vector<std::uint8_t> SimulatedLibrary::recordOf(std::uint32_t finger,
                                                     std::uint32_t firstCapture)
{
    std::vector<std::uint8_t> record;
    for (std::uint32_t c = firstCapture; c < firstCapture + 2; ++c) {
        const Template t = templateOf(finger, c);
        record.insert(record.end(), t.begin(), t.end());
    }
    return record;
}
