#include "core/reports/CsvLines.h"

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

// The end of the first limit code points of field, and whether they need quotes.
qsizetype cutField(QStringView field, bool &quoted)
{
    quoted = false;
    qsizetype end = 0;
    for (int count = 0; end < field.size() && count < kCsvFieldLimit; ++count) {
        const char16_t unit = field[end].unicode();
        if (unit == u',' || unit == u'"' || unit == u'\r' || unit == u'\n')
            quoted = true;
        const bool pair = QChar::isHighSurrogate(unit) && end + 1 < field.size() &&
                          QChar::isLowSurrogate(field[end + 1].unicode());
        end += pair ? 2 : 1;
    }
    return end;
}

void appendUtf8(QByteArray &out, char32_t code)
{
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xC0 | (code >> 6)));
        out.append(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(char(0xE0 | (code >> 12)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    } else {
        out.append(char(0xF0 | (code >> 18)));
        out.append(char(0x80 | ((code >> 12) & 0x3F)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    }
}

void appendText(QByteArray &out, QStringView text, bool quoted)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            if (quoted && unit == u'"')
                out.append('"');
            out.append(char(unit));
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
                   QChar::isLowSurrogate(text[i + 1].unicode())) {
            appendUtf8(out, QChar::surrogateToUcs4(unit, text[++i].unicode()));
        } else {
            // A lone surrogate has no UTF-8 form.
            appendUtf8(out, QChar::isSurrogate(unit) ? char32_t(QChar::ReplacementCharacter)
                                                     : char32_t(unit));
        }
    }
}

} // namespace

QByteArray CsvHeader(CsvReport report)
{
    return report == CsvReport::AuditTrail
               ? QByteArrayLiteral(
                     "Event Date,Event Time,UserID,Name,Action Performed,Group,Result\r\n")
               : QByteArrayLiteral("UserID,Name,Group ID,Type,FP,Cardnumber\r\n");
}

void AppendCsvField(QByteArray &out, QStringView field)
{
    bool quoted = false;
    const QStringView kept = field.first(cutField(field, quoted));
    if (quoted)
        out.append('"');
    appendText(out, kept, quoted);
    if (quoted)
        out.append('"');
}

void AppendCsvLine(QByteArray &out, CsvReport report, const QStringList &cells)
{
    for (int column = 0; column < kColumns; ++column) {
        if (column > 0)
            out.append(',');
        const QStringView text = cell(cells, column);
        if (report == CsvReport::UserList) {
            // "[nn]  name": the group number after the opening bracket.
            AppendCsvField(out, column == kUserGroup ? text.mid(1, 2) : text);
        } else if (column == kAuditEventTime) {
            // "yyyy-MM-dd HH:mm:ss": the date, then the time after the blank.
            AppendCsvField(out, text.left(10));
            out.append(',');
            AppendCsvField(out, text.mid(11, 8));
        } else {
            AppendCsvField(out, text);
        }
    }
    out.append("\r\n", 2);
}
