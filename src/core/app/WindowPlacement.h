#pragma once

// The main window's saved placement: the settings value "Position/WP" of the
// user scope, which the program reads at start-up and writes on exit. It holds
// the 44-byte placement record, every field a 32-bit little-endian integer:
// length (44), flags, show command, minimised position (x, y), maximised
// position (x, y), normal rectangle (left, top, right, bottom).

#include <QByteArray>
#include <QRect>

#include <optional>

struct WindowPlacement {
    static constexpr int kRecordLength = 44;
    static constexpr int kShowNormal = 1;
    static constexpr int kShowMinimised = 2;
    static constexpr int kShowMaximised = 3;

    int showCommand = kShowNormal;
    QRect normalRect;

    // Empty when the bytes are not a placement record.
    static std::optional<WindowPlacement> fromBytes(const QByteArray &bytes);
    // The record, with no minimised or maximised position (-1, -1).
    QByteArray toBytes() const;
    // Every show state but maximised is applied as normal.
    bool maximised() const { return showCommand == kShowMaximised; }
};

// The saved placement; empty when the value is missing or unreadable.
std::optional<WindowPlacement> readSavedPlacement();
void writeSavedPlacement(const WindowPlacement &placement);
