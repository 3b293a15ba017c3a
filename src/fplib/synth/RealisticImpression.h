#pragma once

// One capture of a RealisticFinger: where the finger lies on the sensor,
// how the skin is stretched, which part of it touches, in what state the
// skin is, and the sensor's noise.

#include <cstdint>

struct RealisticImpression {
    enum class Skin { Normal, Wet, Dry };

    double shiftX = 0.0; // pixels
    double shiftY = 0.0;
    double rotation = 0.0;   // radians, counter-clockwise
    double distortion = 0.0; // largest elastic displacement of the skin, pixels
    double pressure = 0.0;   // -1 light .. +1 heavy: ridge width
    double noise = 0.0;      // standard deviation of the grey-level noise

    // The touching part of the finger: an ellipse in finger coordinates,
    // optionally cut by a straight edge (a finger rolled off one side).
    double contactX = 0.0;
    double contactY = 0.0;
    double contactHalfWidth = 140.0;
    double contactHalfHeight = 180.0;
    bool cut = false;
    double cutAngle = 0.0;    // direction from the contact centre to the edge, radians
    double cutDistance = 0.0; // of the edge from the contact centre, pixels

    Skin skin = Skin::Normal;
    int smudges = 0; // dirty or wet blots on the sensor
    std::uint32_t seed = 0;

    // A capture drawn from the seed. `harshness` 0 is a careful capture; 1
    // brings shifts up to 35 pixels, rotations up to 20 degrees, elastic
    // distortion of 2..6 pixels, partial contact, dry or wet skin and
    // smudges.
    static RealisticImpression random(std::uint32_t seed, double harshness);
};
