/*
 * Turns JSON values into range-checked C++ values for a loader that does not test each read. The
 * readers report through fail(), whose stored message makes ok() false, and from then on each read
 * returns its fallback or an empty result. A missing key is no error: the caller's default stands.
 */
#include "locksim/JsonFieldReader.h"

#include "locksim/LockState.h"

#include <QJsonValue>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <optional>

namespace locksim
{

namespace
{

// Returns nothing for a fraction, for a text that is not a number and for other JSON types. "0x1F"
// gives 31, while "31" is read as decimal.
std::optional<qint64> numberOf(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        const auto whole = static_cast<qint64>(number);
        // The round trip through qint64 exposes a fraction: 2.5 becomes 2, which differs.
        if (static_cast<double>(whole) != number)
            return std::nullopt;
        return whole;
    }
    if (value.isString()) {
        const QString text = value.toString();
        bool ok = false;
        const qint64 number = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                                  ? text.mid(2).toLongLong(&ok, 16)
                                  : text.toLongLong(&ok, 10);
        if (ok)
            return number;
    }
    return std::nullopt;
}

} // namespace

// The fallback is returned as given, without a check against min and max.
qint64 JsonFieldReader::integer(const QJsonObject &object, const char *key, qint64 min, qint64 max,
                                qint64 fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!ok() || value.isUndefined())
        return fallback;
    const std::optional<qint64> number = numberOf(value);
    if (!number || *number < min || *number > max) {
        fail(QStringLiteral("%1 is not a whole number from %2 to %3")
                 .arg(QLatin1String(key))
                 .arg(min)
                 .arg(max));
        return fallback;
    }
    return *number;
}

std::uint8_t JsonFieldReader::byte(const QJsonObject &object, const char *key,
                                   std::uint8_t fallback)
{
    // The cast loses nothing, because integer() has limited the value to 0-255 and the fallback is
    // already a byte.
    return static_cast<std::uint8_t>(integer(object, key, 0, 255, fallback));
}

QString JsonFieldReader::text(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!ok() || value.isUndefined())
        return {};
    if (!value.isString())
        fail(QStringLiteral("%1 is not a text").arg(QLatin1String(key)));
    // For a value that is not a string this is an empty text, so the caller gets nothing usable
    // along with the error.
    return value.toString();
}

bool JsonFieldReader::bytePair(const QJsonObject &object, const char *key, char separator,
                               std::uint8_t &first, std::uint8_t &second)
{
    const QString value = text(object, key);
    // An absent or empty text returns false without an error, and first and second keep what the
    // caller put there.
    if (!ok() || value.isEmpty())
        return false;
    const QStringList parts = value.split(QLatin1Char(separator));
    bool okFirst = false;
    bool okSecond = false;
    // A wrong number of parts leaves both flags false, so "08:30:00" fails in the same check as
    // "08:xx". Both outputs are written only after both halves pass.
    const uint a = parts.size() == 2 ? parts[0].toUInt(&okFirst) : 0;
    const uint b = parts.size() == 2 ? parts[1].toUInt(&okSecond) : 0;
    if (!okFirst || !okSecond || a > 255 || b > 255) {
        fail(QStringLiteral("%1 is not two numbers of 0 to 255 as \"A%2B\"")
                 .arg(QLatin1String(key))
                 .arg(QLatin1Char(separator)));
        return false;
    }
    first = static_cast<std::uint8_t>(a);
    second = static_cast<std::uint8_t>(b);
    return true;
}

TimeWindow JsonFieldReader::window(const QJsonObject &object)
{
    TimeWindow window;
    // The results are ignored on purpose: a missing time keeps the TimeWindow default, and a bad
    // one is remembered in the error.
    bytePair(object, "start", ':', window.startHour, window.startMinute);
    bytePair(object, "end", ':', window.endHour, window.endMinute);
    return window;
}

QByteArray JsonFieldReader::hex(const QJsonValue &value, qsizetype size, const QString &what)
{
    if (!ok())
        return {};
    // size counts bytes, so a size of 4 needs exactly 8 digits. The digits are checked first
    // because fromHex() skips invalid characters instead of reporting them.
    const QByteArray digits = value.toString().toLatin1();
    const bool wellFormed = value.isString() && digits.size() == 2 * size &&
                            std::all_of(digits.begin(), digits.end(), [](char c) {
                                return std::isxdigit(static_cast<unsigned char>(c));
                            });
    if (!wellFormed) {
        fail(QStringLiteral("%1 is not %2 hex digits").arg(what).arg(2 * size));
        return {};
    }
    return QByteArray::fromHex(digits);
}

void JsonFieldReader::fail(const QString &message)
{
    // Later messages are dropped, so the error names the first cause and not its consequences.
    if (ok())
        m_error = m_where.isEmpty() ? message : m_where + QStringLiteral(": ") + message;
}

} // namespace locksim
