#pragma once

// The ridges of a print made clear enough to thin: each pixel filtered
// along the local ridge orientation with a cosine across the ridges at the
// local ridge period under a Gaussian window (an even Gabor filter), so
// that breaks along a ridge close, pores and noise fade and ridges that
// run together part; the filtered image's sign is the binary ridge image.
// The period is measured block by block from the grey profile across the
// ridges. Pure computation over one image.

#include "fplib/RidgeAnalysis.h"

#include <cstdint>
#include <vector>

class RidgeEnhancement
{
  public:
    RidgeEnhancement(const std::uint8_t *image, int width, int height, const RidgeAnalysis &ridges);

    // width x height bytes: 1 on the ridges of the print, 0 on valleys and
    // background.
    const std::vector<std::uint8_t> &ridges() const { return m_binary; }
    // Ridge orientation at a pixel, in [0, pi), interpolated between blocks.
    double orientationAt(int x, int y) const;
    // Mean ridge period over the print, pixels.
    double meanPeriod() const { return m_meanPeriod; }

  private:
    void measurePeriods(const std::uint8_t *image, const RidgeAnalysis &ridges);
    void interpolateOrientation(const RidgeAnalysis &ridges);
    void filter(const std::uint8_t *image, const RidgeAnalysis &ridges);
    double periodOfBlock(int x, int y) const;

    int m_width;
    int m_height;
    int m_columns;
    int m_rows;
    std::vector<double> m_blockPeriod;
    double m_meanPeriod = 0.0;
    std::vector<float> m_orientation; // per pixel
    std::vector<std::uint8_t> m_binary;
};
