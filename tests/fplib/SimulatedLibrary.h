#pragma once

// The library opened on a simulated scanner for one test, and the
// templates of synthetic fingers extracted through it.

#include "fplib/FpLib.h"
#include "fplib/synth/Impression.h"

#include <array>
#include <cstdint>
#include <vector>

class SimulatedScanner;

using Template = std::array<std::uint8_t, kFpmTemplateSize>;

class SimulatedLibrary
{
  public:
    SimulatedLibrary();
    ~SimulatedLibrary();
    SimulatedLibrary(const SimulatedLibrary &) = delete;
    SimulatedLibrary &operator=(const SimulatedLibrary &) = delete;

    SimulatedScanner &scanner() { return *m_scanner; }

    // Template of capture `capture` of synthetic finger `finger`.
    static Template templateOf(std::uint32_t finger, std::uint32_t capture);
    // Template of synthetic finger `finger` captured as `impression` says.
    static Template templateOf(std::uint32_t finger, const Impression &impression);
    // An 800-byte record: two captures of one finger.
    static std::vector<std::uint8_t> recordOf(std::uint32_t finger, std::uint32_t firstCapture);

  private:
    SimulatedScanner *m_scanner; // owned by the library
};
