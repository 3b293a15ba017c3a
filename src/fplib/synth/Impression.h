#pragma once

// How one capture of a synthetic finger looks: where the finger lies on
// the sensor and in what state the skin is.

#include <cstdint>

struct Impression {
    enum class Skin {
        Normal,
        Wet,    // ridges run together
        Dry,    // faint, broken ridges
        Partial // only part of the finger touches the sensor
    };

    double shiftX = 0.0; // pixels
    double shiftY = 0.0;
    double rotation = 0.0; // radians, counter-clockwise
    double stretch = 0.0;  // amplitude of the skin's elastic distortion, pixels
    double noise = 0.0;    // standard deviation of the grey-level noise
    double pressure = 0.0; // -1 light .. +1 heavy: ridge width
    Skin skin = Skin::Normal;
    std::uint32_t noiseSeed = 0;

    // A plausible capture: a few pixels' shift, some degrees' rotation,
    // moderate noise, all drawn from the seed.
    static Impression random(std::uint32_t seed);
};
