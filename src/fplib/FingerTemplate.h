#pragma once

// The 400-byte template that FPMGetMinutiaeEx writes and the matcher
// reads. Layout (little-endian):
//   0  'V'            magic
//   1  version (1 or 2)
//   2  minutiae count n (0..56)
//   3  image quality 0..100
//   4  image width  (uint16)
//   6  image height (uint16)
//   8  n records of 7 bytes: x (uint16), y (uint16), direction (uint8),
//      kind (uint8, 0 unknown, 1 ending, 2 bifurcation), quality (uint8,
//      0..100)
//   the rest is zero.
// Version 2 directions are whole turns in units of 2 pi/256 (y axis down):
// the way the ridge runs out of an ending, or the valley out of a
// bifurcation. Version 1 directions are ridge orientations without a
// sense, in units of pi/256; such templates are still read and matched.
// Decoding checks every field, so bytes that are no template of ours are
// refused rather than read.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct TemplateMinutia {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint8_t direction = 0;
    std::uint8_t kind = 0;
    std::uint8_t quality = 0;
};

struct FingerTemplate {
    static constexpr int kSize = 400;
    static constexpr int kHeaderSize = 8;
    static constexpr int kRecordSize = 7;
    static constexpr int kMaxMinutiae = (kSize - kHeaderSize) / kRecordSize;
    static constexpr std::uint8_t kMagic = 'V';
    static constexpr std::uint8_t kOrientationVersion = 1;
    static constexpr std::uint8_t kVersion = 2;
    static constexpr int kMaxSide = 2048;

    int version = kVersion;
    int quality = 0;
    int width = 0;
    int height = 0;
    std::vector<TemplateMinutia> minutiae; // at most kMaxMinutiae

    // Whether directions have a sense (whole turns) or only an orientation.
    bool directed() const { return version == kVersion; }
    // A minutia's direction in radians: [0, 2 pi) when directed, else [0, pi).
    float directionOf(const TemplateMinutia &m) const;

    void encode(std::uint8_t *out) const;
    static std::optional<FingerTemplate> decode(const std::uint8_t *bytes);
};
