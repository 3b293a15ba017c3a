#pragma once

// Process-wide constants that several parts of the program read. Nothing
// loads them: they start at zero and start-up normalises them once.

#include <cstdint>

struct SystemSettings {
    std::uint8_t max_fingers_per_user = 0;
};

// Brings every field into its valid range (0, or 6 and above, becomes 1).
// Does nothing while the database helpers are disabled.
void NormaliseSettings();
