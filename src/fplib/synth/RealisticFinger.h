#pragma once

// Synthetic fingerprints closer to real ones than SyntheticFinger's: a
// finger has a ridge class (arch, tented arch, left or right loop,
// whorl) with its cores and deltas, ridge spacing that varies across the
// print, and ridges grown by oriented filtering from noise, so that its
// endings and bifurcations arise where the ridge flow forces them. The
// master ridge picture is made once per finger; each RealisticImpression
// then stretches, turns, moves and crops it and renders 8-bit grey (dark
// ridges on a light background, 500 dpi). Deterministic from the seed;
// render is const and safe to call from several threads.

#include "fplib/synth/FingerClass.h"
#include "fplib/synth/RealisticImpression.h"

#include <cstdint>
#include <vector>

// The range from which a finger's mean ridge spacing is drawn, pixels.
struct RidgeSpacing {
    double shortest = 8.0;
    double longest = 10.5;
};

class RealisticFinger
{
  public:
    explicit RealisticFinger(std::uint32_t seed, RidgeSpacing spacing = {});
    RealisticFinger(std::uint32_t seed, FingerClass fingerClass, RidgeSpacing spacing = {});

    // The class a finger of this seed gets when none is asked for.
    static FingerClass classOf(std::uint32_t seed);

    FingerClass fingerClass() const { return m_class; }

    // Writes width x height grey levels; the finger's centre lands at the
    // image centre moved by the impression's shift.
    void render(const RealisticImpression &impression, std::uint8_t *image, int width,
                int height) const;

    // The master ridge picture, for inspection: values in [-1, 1].
    static constexpr int kMasterWidth = 340;
    static constexpr int kMasterHeight = 430;
    const std::vector<float> &ridges() const { return m_ridges; }

  private:
    double ridgeAt(double x, double y) const;

    FingerClass m_class;
    std::vector<float> m_ridges; // kMasterWidth x kMasterHeight, centre at the finger's centre
};
