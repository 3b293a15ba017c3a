#pragma once

// Ridge lines one pixel wide, thinned from a binary ridge image: Zhang and
// Suen's two sub-passes, then the corners of staircases removed, so that a
// line pixel has two neighbours, an ending one and a fork three. Lines are
// followed pixel by pixel to measure directions and to find the short
// branches that are no real ridge. Pure computation over one image.

#include <cstdint>
#include <vector>

class RidgeSkeleton
{
  public:
    struct Pixel {
        int x = 0;
        int y = 0;
    };
    // Where a line followed from a pixel led.
    struct Trace {
        enum class Stop {
            Length, // followed as far as asked
            Ending, // the line ended
            Fork    // another line joined
        };
        Pixel last;
        int steps = 0;
        Stop stop = Stop::Length;
    };

    // `ridges` holds width x height bytes, non-zero on ridge pixels.
    RidgeSkeleton(const std::vector<std::uint8_t> &ridges, int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool at(int x, int y) const;
    // Half the changes between line and no line around the pixel's eight
    // neighbours: 1 at an ending, 2 along a line, 3 at a fork.
    int crossingNumber(int x, int y) const;
    // The neighbours of a line pixel that start its branches, one per
    // branch.
    std::vector<Pixel> branches(int x, int y) const;
    // Follows the line that leaves `from` through its neighbour `first`
    // for at most `maxSteps` pixels.
    Trace trace(Pixel from, Pixel first, int maxSteps) const;

  private:
    std::uint8_t neighbourMask(int x, int y) const;
    void thin();
    void removeStaircases();

    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
};
