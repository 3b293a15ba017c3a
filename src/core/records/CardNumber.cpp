/*
 * Formats a card's serial bytes as text, either as two fixed-width decimal fields or as a
 * hexadecimal string, depending on the reader's kind.
 */
#include "core/records/CardNumber.h"

#include "vhmlib/CardRead.h"

#include <algorithm>

namespace
{
std::uint8_t byteAt(std::span<const std::uint8_t> serial, std::size_t index)
{
    return index < serial.size() ? serial[index] : 0;
}
} // namespace

QString CardNumberFromSerial(std::uint8_t kind, std::span<const std::uint8_t> serial,
                             unsigned length)
{
    if (kind == kReaderKindFacility13 || kind == kReaderKindFacility19) {
        const int facility = byteAt(serial, 2);
        // Bytes 0x30 and 0x39 give 0x3039 = 12345; with facility 7 the text becomes "00712345".
        const int number = byteAt(serial, 3) << 8 | byteAt(serial, 4);
        return QStringLiteral("%1%2")
            .arg(facility, 3, 10, QLatin1Char('0'))
            .arg(number, 5, 10, QLatin1Char('0'));
    }
    // The reported length is cut to the buffer's real size, so the loop cannot index past the end
    // of `serial`.
    const std::size_t count = std::min({std::size_t(length), kCardSerialSize, serial.size()});
    QString number;
    for (std::size_t i = 0; i < count; ++i)
        number += QStringLiteral("%1").arg(serial[i], 2, 16, QLatin1Char('0')).toUpper();
    return number;
}
