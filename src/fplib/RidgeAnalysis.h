#pragma once

// What a grey fingerprint image says about its ridges, block by block:
// the ridge orientation from the grey-level gradients, how coherent it
// is, and which blocks hold print rather than background. Minutiae take
// their direction from it; the image quality and the skin judgement of a
// capture come from it. Pure computation over one image.

#include <cstdint>
#include <vector>

class RidgeAnalysis
{
  public:
    static constexpr int kBlock = 16; // pixels per block side

    RidgeAnalysis(const std::uint8_t *image, int width, int height);

    // Ridge orientation at a pixel, in [0, pi), image axes (y down).
    double orientationAt(int x, int y) const;
    // Orientation coherence at a pixel, 0 (none) .. 1 (parallel ridges).
    double coherenceAt(int x, int y) const;
    // True when the pixel's block holds print.
    bool printAt(int x, int y) const;
    // True when the pixel's block and its eight neighbours hold print.
    bool wellInside(int x, int y) const;

    double foregroundFraction() const { return m_foregroundFraction; }
    double foregroundMean() const { return m_foregroundMean; }
    double foregroundContrast() const { return m_foregroundContrast; }
    // 0..100: print area and ridge coherence over the print.
    int quality() const;

  private:
    int blockIndex(int x, int y) const;

    int m_columns = 0;
    int m_rows = 0;
    std::vector<double> m_orientation;
    std::vector<double> m_coherence;
    std::vector<bool> m_foreground;
    double m_foregroundFraction = 0.0;
    double m_foregroundMean = 0.0;
    double m_foregroundContrast = 0.0;
    double m_meanCoherence = 0.0;
};
