/*
 * Plays a card reader from a text description. The text is parsed once, in the constructor, and
 * each read returns that same result at once, whatever the wait.
 */
#include "vhmlib/SimulatedCardReader.h"

#include <QByteArray>
#include <QStringList>

namespace
{
// At most two hex digits, so the value fits a byte.
std::optional<std::uint8_t> hexByte(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    return ok && text.size() <= 2 ? std::optional<std::uint8_t>(std::uint8_t(value)) : std::nullopt;
}

// "FACILITY:NUMBER" as the five serial bytes of the facility readers.
std::optional<std::vector<std::uint8_t>> facilityCard(const QString &facility,
                                                      const QString &number)
{
    bool facilityOk = false;
    bool numberOk = false;
    const uint code = facility.toUInt(&facilityOk);
    const uint card = number.toUInt(&numberOk);
    if (!facilityOk || !numberOk || code > 0xFF || card > 0xFFFF)
        return std::nullopt;
    // Facility 12 and number 3456 (0x0D80) give 00 00 0C 0D 80.
    return std::vector<std::uint8_t>{0, 0, std::uint8_t(code), std::uint8_t(card >> 8),
                                     std::uint8_t(card & 0xFF)};
}

std::optional<std::vector<std::uint8_t>> hexBytes(const QString &text)
{
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    // fromHex skips characters that are not hex digits, so the length comparison is what rejects
    // stray characters and an odd digit count.
    if (bytes.isEmpty() || bytes.size() * 2 != text.size())
        return std::nullopt;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

CardRead describedCard(const QString &description)
{
    const QString text = description.trimmed();
    if (text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return {kCardNone, 0, {}};
    // The text "e0", "e1" or "e2" simulates that failure instead of a card.
    for (const std::uint8_t condition : {kCardNoBoard, kCardNoDevice, kCardNoFirmware}) {
        if (text.compare(QString::number(condition, 16), Qt::CaseInsensitive) == 0)
            return {condition, 0, {}};
    }
    const QStringList fields = text.split(QLatin1Char(':'));
    const std::optional<std::uint8_t> kind = hexByte(fields.value(0));
    std::optional<std::vector<std::uint8_t>> serial;
    // "13:12:3456" is read as facility and number, while "01:04A1" gives raw bytes; a facility
    // kind with only two fields is also taken as raw bytes.
    if (kind && fields.size() == 3 &&
        (*kind == kReaderKindFacility13 || *kind == kReaderKindFacility19))
        serial = facilityCard(fields[1], fields[2]);
    else if (kind && fields.size() == 2)
        serial = hexBytes(fields[1]);
    // A description that cannot be parsed behaves like a missing reader.
    if (!serial)
        return {kCardNoBoard, 0, {}};
    return {kCardRead, *kind, *serial};
}
} // namespace

SimulatedCardReader::SimulatedCardReader(const QString &description)
    : m_card(describedCard(description))
{
}

CardRead SimulatedCardReader::read(std::chrono::milliseconds /*wait*/)
{
    return m_card;
}
