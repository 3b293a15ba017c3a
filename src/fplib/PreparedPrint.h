#pragma once

// A template made ready for matching: its minutiae as points with a
// direction, and every pair of nearby minutiae described by what a
// rotation and a shift of the finger do not change (the pair's length and
// the angles of both minutiae to the line between them), filed by length
// in bins of kLengthBin pixels and within a bin by the first angle, so
// that the matcher looks only at pairs that may be alike.
// Directions are whole turns when both prints compared have a sense, else
// orientations on the half turn: a print of the orientation version is
// compared with any other on the half turn. A minutia of unknown kind has
// no reliable sense (nothing showed which way its ridge runs), so it is
// compared on the half turn too, and pairs are filed by the first angle on
// the half turn so that such a minutia finds its partner either way.

#include "fplib/FingerTemplate.h"

#include <vector>

struct PreparedPrint {
    struct Point {
        float x;
        float y;
        float theta;        // direction, [0, period)
        unsigned char kind; // as in the template
        bool sensed;        // theta's sense is known: a whole turn and a known kind
    };
    struct Pair {
        float length;
        float angle;     // direction from `from` to `to`
        float alphaFrom; // direction of `from` relative to the line, [0, period)
        float alphaTo;
        float alphaKey; // alphaFrom on the half turn, [0, pi): the filing order
        unsigned char from;
        unsigned char to;
    };

    static constexpr float kLengthBin = 4.0f;
    // Pairs shorter than this turn too much with a pixel's error; longer
    // than kMaxPairLength they stretch too much with the skin. The shorter
    // reach of kScreenPairLength is enough to tell whether two prints are
    // worth a full comparison.
    static constexpr float kMinPairLength = 16.0f;
    static constexpr float kMaxPairLength = 100.0f;
    static constexpr float kScreenPairLength = 60.0f;

    float period = 0.0f;       // 2 pi for directions with a sense, pi for orientations
    std::vector<Point> points; // by x, so that the matcher finds a point's neighbours by a range
    std::vector<Pair> pairs;   // both orders of each pair, by length bin and alphaFrom
    // pairs[binStart[k] .. binStart[k + 1]) are the pairs of length bin k.
    std::vector<int> binStart;

    static int lengthBin(float length) { return static_cast<int>(length / kLengthBin); }

    bool onHalfTurn() const { return period < 4.0f; }

    // `halfTurn` drops the sense of a directed template's directions;
    // `reach` is the longest pair filed.
    PreparedPrint(const FingerTemplate &templ, bool halfTurn, float reach = kMaxPairLength);
    explicit PreparedPrint(const FingerTemplate &templ) : PreparedPrint(templ, !templ.directed()) {}
};
