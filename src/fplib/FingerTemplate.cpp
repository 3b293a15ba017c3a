/*
 * Turns a list of minutiae into a fixed-size byte record and back. Encoding and decoding use the
 * same offsets and low-byte-first numbers, so a change to one side needs the same change in the
 * other. Encoding cuts a long list and clamps the quality, while decoding refuses the whole record
 * at the first bad field. The version byte travels with the record and decides how a stored
 * direction scales to radians.
 */
#include "fplib/FingerTemplate.h"

#include <algorithm>
#include <cstring>
#include <numbers>

namespace
{
void putUint16(std::uint8_t *out, int value)
{
    out[0] = static_cast<std::uint8_t>(value & 0xff);
    out[1] = static_cast<std::uint8_t>((value >> 8) & 0xff);
}

int getUint16(const std::uint8_t *in)
{
    return in[0] | (in[1] << 8);
}
} // namespace

void FingerTemplate::encode(std::uint8_t *out) const
{
    std::memset(out, 0, kSize);
    // There is room for (400 - 8) / 7 = 56 records; later minutiae are dropped, so the order of
    // the list decides which survive.
    const int count = std::min<int>(static_cast<int>(minutiae.size()), kMaxMinutiae);
    out[0] = kMagic;
    out[1] = static_cast<std::uint8_t>(version);
    out[2] = static_cast<std::uint8_t>(count);
    out[3] = static_cast<std::uint8_t>(std::clamp(quality, 0, 100));
    putUint16(out + 4, width);
    putUint16(out + 6, height);
    for (int i = 0; i < count; ++i) {
        const TemplateMinutia &m = minutiae[static_cast<std::size_t>(i)];
        std::uint8_t *record = out + kHeaderSize + i * kRecordSize;
        putUint16(record, m.x);
        putUint16(record + 2, m.y);
        record[4] = m.direction;
        record[5] = m.kind;
        record[6] = m.quality;
    }
}

std::optional<FingerTemplate> FingerTemplate::decode(const std::uint8_t *bytes)
{
    if (!bytes || bytes[0] != kMagic || (bytes[1] != kVersion && bytes[1] != kOrientationVersion))
        return std::nullopt;
    FingerTemplate t;
    t.version = bytes[1];
    const int count = bytes[2];
    t.quality = bytes[3];
    t.width = getUint16(bytes + 4);
    t.height = getUint16(bytes + 6);
    // The count is checked before any record is read: 56 records end exactly at byte 8 + 56 * 7 =
    // 400, and a 57th would lie beyond the template.
    if (count > kMaxMinutiae || t.quality > 100 || t.width == 0 || t.height == 0 ||
        t.width > kMaxSide || t.height > kMaxSide)
        return std::nullopt;
    t.minutiae.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::uint8_t *record = bytes + kHeaderSize + i * kRecordSize;
        TemplateMinutia m;
        m.x = static_cast<std::uint16_t>(getUint16(record));
        m.y = static_cast<std::uint16_t>(getUint16(record + 2));
        m.direction = record[4];
        m.kind = record[5];
        m.quality = record[6];
        if (m.x >= t.width || m.y >= t.height || m.kind > 2 || m.quality > 100)
            return std::nullopt;
        t.minutiae.push_back(m);
    }
    return t;
}

float FingerTemplate::directionOf(const TemplateMinutia &m) const
{
    // Direction 64 is a quarter of the range: pi/2 when directed, pi/4 when not.
    const float turn = directed() ? 2.0f * std::numbers::pi_v<float> : std::numbers::pi_v<float>;
    return static_cast<float>(m.direction) * turn / 256.0f;
}
