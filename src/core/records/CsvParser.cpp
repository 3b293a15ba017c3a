/*
 * Parses comma-separated text in a single forward pass with a small recursive-descent reader.
 * ParseCsv makes a Reader for the text, whose run loop takes one record at a time; a record takes
 * its fields one by one, quoted or plain. All steps share the read position, the current line
 * number and the result. The first error ends the pass, and the records completed before it stay
 * in the result.
 */
#include "core/records/CsvParser.h"

namespace
{

class Reader
{
  public:
    explicit Reader(QStringView text) : m_text(text) {}

    CsvParse run()
    {
        while (m_at < m_text.size() && m_result.error.isEmpty())
            readRecord();
        return std::move(m_result);
    }

  private:
    // The end of the text counts as a line end, so a last record without a line break is still
    // completed. A CR counts only with an LF behind it; a lone CR is ordinary field text.
    bool atLineEnd() const
    {
        return m_at >= m_text.size() || m_text[m_at] == u'\n' ||
               (m_text[m_at] == u'\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == u'\n');
    }

    void skipLineEnd()
    {
        if (m_at < m_text.size() && m_text[m_at] == u'\r')
            ++m_at;
        if (m_at < m_text.size() && m_text[m_at] == u'\n') {
            ++m_at;
            ++m_line;
        }
    }

    void fail(const QString &error)
    {
        m_result.error = error;
        m_result.errorLine = m_line;
    }

    // A record that fails midway is dropped whole, because it is stored only after its last field.
    void readRecord()
    {
        if (atLineEnd()) {
            skipLineEnd();
            return;
        }
        CsvRecord record;
        record.line = m_line;
        for (;;) {
            QString field;
            if (!readField(field))
                return;
            record.fields.append(field);
            if (atLineEnd())
                break;
            // readField stopped at neither a line end nor an error, so this is a comma. After it
            // another field is always read, even an empty one: "a," gives the two fields "a" and
            // "".
            ++m_at; // the comma
        }
        skipLineEnd();
        m_result.records.push_back(std::move(record));
    }

    // Ends before the comma or line end that follows the field.
    bool readField(QString &field)
    {
        if (m_at < m_text.size() && m_text[m_at] == u'"')
            return readQuoted(field);
        while (!atLineEnd() && m_text[m_at] != u',') {
            if (m_text[m_at] == u'"') {
                fail(QStringLiteral("quote inside an unquoted field"));
                return false;
            }
            field.append(m_text[m_at++]);
        }
        return true;
    }

    bool readQuoted(QString &field)
    {
        // An unclosed quote is noticed only at the end of the text, so the opening line is
        // remembered and reported instead of the last one.
        const int opened = m_line;
        ++m_at;
        for (;;) {
            if (m_at >= m_text.size()) {
                m_line = opened;
                fail(QStringLiteral("quoted field not closed"));
                return false;
            }
            const QChar c = m_text[m_at++];
            // Line breaks inside quotes belong to the field but must still be counted, or later
            // records and errors would carry too small a line number.
            if (c == u'\n')
                ++m_line;
            if (c != u'"') {
                field.append(c);
                continue;
            }
            // A doubled quote stands for one quote character: "a""b" in quotes reads as a"b. A
            // single one closes the field.
            if (m_at < m_text.size() && m_text[m_at] == u'"') {
                field.append(u'"');
                ++m_at;
                continue;
            }
            if (!atLineEnd() && m_text[m_at] != u',') {
                fail(QStringLiteral("text after a closing quote"));
                return false;
            }
            return true;
        }
    }

    QStringView m_text;
    qsizetype m_at = 0;
    int m_line = 1;
    CsvParse m_result;
};

} // namespace

CsvParse ParseCsv(QStringView text)
{
    return Reader(text).run();
}
