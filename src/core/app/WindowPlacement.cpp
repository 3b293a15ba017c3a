/*
 * Converts the main window's placement to and from its 44-byte record, and loads and saves that
 * record through QSettings. Reading uses the length, the show command and the normal rectangle out
 * of the eleven integers; writing fills the others with fixed values, so they do not survive a
 * round trip.
 */
#include "core/app/WindowPlacement.h"

#include <QSettings>

#include <array>
#include <cstdint>

std::optional<WindowPlacement> WindowPlacement::fromBytes(const QByteArray &bytes)
{
    if (bytes.size() != kRecordLength)
        return std::nullopt;
    std::array<std::int32_t, kRecordLength / 4> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto *p = reinterpret_cast<const std::uint8_t *>(bytes.constData()) + 4 * i;
        // Widened to unsigned before shifting, so a top byte of 0x80 or more does not overflow a
        // signed int; the outer cast brings back negatives such as -1.
        fields[i] =
            static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                      std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
    }
    if (fields[0] != kRecordLength)
        return std::nullopt;
    WindowPlacement placement;
    placement.showCommand = fields[2];
    // The record's right and bottom lie one past the rectangle, while QRect's corners lie inside
    // it: left 100 and right 900 give a right() of 899 and a width of 800. toBytes adds the 1
    // back.
    placement.normalRect =
        QRect(QPoint(fields[7], fields[8]), QPoint(fields[9] - 1, fields[10] - 1));
    return placement;
}

QByteArray WindowPlacement::toBytes() const
{
    const std::array<std::int32_t, kRecordLength / 4> fields{kRecordLength,
                                                             0,
                                                             showCommand,
                                                             -1,
                                                             -1,
                                                             -1,
                                                             -1,
                                                             normalRect.left(),
                                                             normalRect.top(),
                                                             normalRect.right() + 1,
                                                             normalRect.bottom() + 1};
    QByteArray bytes;
    bytes.reserve(kRecordLength);
    // Lowest byte first, so the length 44 goes out as 2c 00 00 00.
    for (const std::int32_t field : fields)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(static_cast<char>(static_cast<std::uint32_t>(field) >> shift & 0xff));
    return bytes;
}

std::optional<WindowPlacement> readSavedPlacement()
{
    const QVariant value = QSettings().value(QStringLiteral("Position/WP"));
    if (!value.isValid())
        return std::nullopt;
    return WindowPlacement::fromBytes(value.toByteArray());
}

void writeSavedPlacement(const WindowPlacement &placement)
{
    QSettings().setValue(QStringLiteral("Position/WP"), placement.toBytes());
}
