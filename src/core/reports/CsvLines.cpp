#include "core/reports/CsvLines.h"

#include <algorithm>

namespace
{

// The audit list's first column is "Event Time"; the user list's third "Group".
constexpr int kAuditEventTime = 0;
constexpr int kUserGroup = 2;
constexpr int kColumns = 6;

QStringView cell(const QStringList &cells, int column)
{
    return column < cells.size() ? QStringView(cells[column]) : QStringView();
}

bool needsQuotes(char16_t unit)
{
    // Everything at or above '-' passes the first test.
    return unit <= u',' && (unit == u',' || unit == u'"' || unit == u'\r' || unit == u'\n');
}

// The UTF-8 bytes of a code point from U+0080 on.
char *putUtf8(char *out, char32_t code)
{
    if (code < 0x800) {
        *out++ = char(0xC0 | (code >> 6));
    } else {
        if (code < 0x10000) {
            *out++ = char(0xE0 | (code >> 12));
        } else {
            *out++ = char(0xF0 | (code >> 18));
            *out++ = char(0x80 | ((code >> 12) & 0x3F));
        }
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
    }
    *out++ = char(0x80 | (code & 0x3F));
    return out;
}

// Puts the first kCsvFieldLimit code points of field in UTF-8, quotes
// doubled when quoted; stops early, returning null, at the first character
// that needs quotes when the field is not quoted.
char *putText(char *out, QStringView field, bool quoted)
{
    const char16_t *unit = field.utf16();
    const char16_t *const end = unit + field.size();
    for (int count = 0; unit < end && count < kCsvFieldLimit; ++count) {
        const char16_t c = *unit++;
        if (c < 0x80) {
            if (needsQuotes(c)) {
                if (!quoted)
                    return nullptr;
                if (c == u'"')
                    *out++ = '"';
            }
            *out++ = char(c);
        } else if (!QChar::isSurrogate(c)) {
            out = putUtf8(out, c);
        } else if (QChar::isHighSurrogate(c) && unit < end && QChar::isLowSurrogate(*unit)) {
            out = putUtf8(out, QChar::surrogateToUcs4(c, *unit++));
        } else {
            out = putUtf8(out, QChar::ReplacementCharacter); // a lone surrogate has no UTF-8 form
        }
    }
    return out;
}

// A field of ASCII characters none of which needs quotes, the common case,
// is copied as it stands: false when field is not such a field.
bool putPlainAscii(char *&out, QStringView field)
{
    const qsizetype size = std::min<qsizetype>(field.size(), kCsvFieldLimit);
    const char16_t *unit = field.utf16();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = unit[i];
        if (c >= 0x80 || needsQuotes(c))
            return false;
        out[i] = char(c);
    }
    out += size;
    return true;
}

char *putField(char *out, QStringView field)
{
    if (putPlainAscii(out, field))
        return out;
    if (char *end = putText(out, field, false))
        return end;
    *out++ = '"';
    out = putText(out, field, true);
    *out++ = '"';
    return out;
}

} // namespace

QByteArray CsvHeader(CsvReport report)
{
    return report == CsvReport::AuditTrail
               ? QByteArrayLiteral(
                     "Event Date,Event Time,UserID,Name,Action Performed,Group,Result\r\n")
               : QByteArrayLiteral("UserID,Name,Group ID,Type,FP,Cardnumber\r\n");
}

char *PutCsvLine(char *out, CsvReport report, const QStringList &cells)
{
    for (int column = 0; column < kColumns; ++column) {
        if (column > 0)
            *out++ = ',';
        const QStringView text = cell(cells, column);
        if (report == CsvReport::UserList) {
            // "[nn]  name": the group number after the opening bracket.
            out = putField(out, column == kUserGroup ? text.mid(1, 2) : text);
        } else if (column == kAuditEventTime) {
            // "yyyy-MM-dd HH:mm:ss": the date, then the time after the blank.
            out = putField(out, text.left(10));
            *out++ = ',';
            out = putField(out, text.mid(11, 8));
        } else {
            out = putField(out, text);
        }
    }
    *out++ = '\r';
    *out++ = '\n';
    return out;
}
