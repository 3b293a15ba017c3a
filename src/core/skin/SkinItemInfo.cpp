/*
 * Turns one item line into a struct: splitSkinFields cuts it into a fixed number of fields, which
 * the parsers then convert by position. Bad numbers and missing fields yield values, not errors.
 */
#include "core/skin/SkinItemInfo.h"

#include <algorithm>
#include <limits>

namespace
{

bool isCSpace(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// Takes four fields from first on, as x, y, width and height.
QRect skinRect(const QStringList &fields, int first)
{
    return QRect(skinNumber(fields[first]), skinNumber(fields[first + 1]),
                 skinNumber(fields[first + 2]), skinNumber(fields[first + 3]));
}

} // namespace

// Returns exactly count fields, which lets the parsers index without checks. "a, b" with count 4
// gives "a", "b", "b", "b".
QStringList splitSkinFields(const QString &line, int count)
{
    QStringList fields;
    QString rest = line.trimmed();
    for (int i = 0; i < count; ++i) {
        const qsizetype comma = rest.indexOf(u',');
        if (comma < 0) {
            fields.append(rest);
            continue;
        }
        fields.append(rest.left(comma));
        rest = rest.mid(comma + 1).trimmed();
    }
    return fields;
}

int skinNumber(const QString &field, int limit)
{
    qsizetype at = 0;
    while (at < field.size() && isCSpace(field[at]))
        ++at;
    bool negative = false;
    if (at < field.size() && (field[at] == u'-' || field[at] == u'+'))
        negative = field[at++] == u'-';
    // Capped after each digit, so a long run of digits cannot overflow. Reading stops at the first
    // other character: "12px" gives 12, and no digits give 0.
    long long magnitude = 0;
    for (; at < field.size() && field[at] >= u'0' && field[at] <= u'9'; ++at)
        magnitude = std::min<long long>(magnitude * 10 + (field[at].unicode() - u'0'),
                                        std::numeric_limits<int>::max());
    const long long value = negative ? -magnitude : magnitude;
    // With the default limit "-40000" becomes -32767.
    return int(std::clamp<long long>(value, -limit, limit));
}

bool skinFlag(const QString &field)
{
    // Case matters: "TRUE" is true, "true" is false.
    return field.startsWith(u'T');
}

SkinButtonInfo parseButtonInfo(const QString &line, int index)
{
    const QStringList f = splitSkinFields(line, kButtonFieldCount);
    // The values follow the member order of SkinButtonInfo.
    return {f[0], skinRect(f, 1), f[5], skinFlag(f[6]), index};
}

SkinTextInfo parseTextInfo(const QString &line, int index)
{
    const QStringList f = splitSkinFields(line, kTextFieldCount);
    // A colour number takes the whole 32-bit range; only its low three bytes count.
    const auto colour =
        std::uint32_t(skinNumber(f[5], std::numeric_limits<int>::max())) & 0xffffffu;
    return {f[0],   f[1],           skinFlag(f[2]), skinFlag(f[3]), skinNumber(f[4]),
            colour, skinRect(f, 6), index};
}
