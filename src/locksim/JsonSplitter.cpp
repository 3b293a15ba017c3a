/*
 * Walks JSON text with a forward-only cursor and cuts out members or elements as views, leaving
 * their content unparsed. Each piece carries its offset in the whole text, so that an error found
 * later in a nested array or a single value still points into the original document. The views own
 * nothing: the text must outlive the pieces. Both split functions return either the complete list
 * or nothing with a message in error.
 */
#include "locksim/JsonSplitter.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace locksim
{

namespace
{

// The cursor behind both split functions. base is the position of the first character of text in
// the whole document and is added to each reported offset.
class Walker
{
  public:
    Walker(QByteArrayView text, qsizetype base) : m_text(text), m_base(base) {}

    void skipSpace()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' ||
                                         m_text[m_pos] == '\n' || m_text[m_pos] == '\r'))
            ++m_pos;
    }

    // Skips white space even when c is not found, so a following failure() points at the character
    // that was there instead.
    bool take(char c)
    {
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    bool atEnd()
    {
        skipSpace();
        return m_pos == m_text.size();
    }

    // One value, from its first to its last character.
    std::optional<JsonPiece> value()
    {
        skipSpace();
        const qsizetype start = m_pos;
        if (m_pos == m_text.size())
            return std::nullopt;
        const char first = m_text[m_pos];
        if (first == '"') {
            if (!skipString())
                return std::nullopt;
        } else if (first == '{' || first == '[') {
            if (!skipNested())
                return std::nullopt;
        } else {
            // A number, true, false or null runs up to the next delimiter. A misspelt word passes
            // here and fails in parseJsonValue().
            while (m_pos < m_text.size() && !isDelimiter(m_text[m_pos]))
                ++m_pos;
            // No progress means a delimiter stands where a value should, as after the trailing
            // comma in [1,].
            if (m_pos == start)
                return std::nullopt;
        }
        return JsonPiece{m_text.sliced(start, m_pos - start), m_base + start};
    }

    QString failure(const char *what) const
    {
        return QStringLiteral("at offset %1: %2").arg(m_base + m_pos).arg(QLatin1String(what));
    }

  private:
    static bool isDelimiter(char c)
    {
        return c == ',' || c == '}' || c == ']' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }

    bool skipString()
    {
        // Starts past the opening quote. A backslash also skips the character after it, so an
        // escaped quote does not end the string.
        for (++m_pos; m_pos < m_text.size(); ++m_pos) {
            if (m_text[m_pos] == '\\')
                ++m_pos;
            else if (m_text[m_pos] == '"') {
                ++m_pos;
                return true;
            }
        }
        return false;
    }

    bool skipNested()
    {
        // Holds the closers still owed, innermost last. For {"a":[1]} it grows to } and ], then ]
        // and } empty it and the value ends. A stack instead of recursion keeps deep nesting off
        // the call stack.
        std::vector<char> closers;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            // Strings are skipped whole, so brackets inside them do not count.
            if (c == '"') {
                if (!skipString())
                    return false;
                continue;
            }
            if (c == '{' || c == '[')
                closers.push_back(c == '{' ? '}' : ']');
            else if (c == '}' || c == ']') {
                if (closers.empty() || closers.back() != c)
                    return false;
                closers.pop_back();
            }
            ++m_pos;
            if (closers.empty())
                return true;
        }
        return false;
    }

    QByteArrayView m_text;
    qsizetype m_base;
    qsizetype m_pos = 0;
};

} // namespace

std::optional<std::vector<JsonMember>> splitJsonObject(QByteArrayView text, QString &error)
{
    Walker walker(text, 0);
    std::vector<JsonMember> members;
    if (!walker.take('{')) {
        error = walker.failure("the document is not a JSON object");
        return std::nullopt;
    }
    // An empty object is settled here, because the loop demands a member on each pass and so also
    // rejects a trailing comma.
    if (!walker.take('}')) {
        do {
            const std::optional<JsonPiece> key = walker.value();
            if (!key || !key->text.startsWith('"')) {
                error = walker.failure("a member name was expected");
                return std::nullopt;
            }
            const std::optional<QJsonValue> name = parseJsonValue(*key, error);
            if (!name)
                return std::nullopt;
            if (!walker.take(':')) {
                error = walker.failure("':' was expected");
                return std::nullopt;
            }
            const std::optional<JsonPiece> value = walker.value();
            if (!value) {
                error = walker.failure("a value was expected");
                return std::nullopt;
            }
            members.push_back(JsonMember{name->toString(), *value});
        } while (walker.take(','));
        if (!walker.take('}')) {
            error = walker.failure("',' or '}' was expected");
            return std::nullopt;
        }
    }
    if (!walker.atEnd()) {
        error = walker.failure("text follows the object");
        return std::nullopt;
    }
    return members;
}

std::optional<std::vector<JsonPiece>> splitJsonArray(const JsonPiece &array, QString &error)
{
    // The array's own offset as base keeps messages relative to the whole text.
    Walker walker(array.text, array.offset);
    std::vector<JsonPiece> elements;
    if (!walker.take('[')) {
        error = walker.failure("a list was expected");
        return std::nullopt;
    }
    if (walker.take(']'))
        return elements;
    do {
        const std::optional<JsonPiece> element = walker.value();
        if (!element) {
            error = walker.failure("a value was expected");
            return std::nullopt;
        }
        elements.push_back(*element);
    } while (walker.take(','));
    if (!walker.take(']') || !walker.atEnd()) {
        error = walker.failure("',' or ']' was expected");
        return std::nullopt;
    }
    return elements;
}

std::optional<QJsonValue> parseJsonValue(const JsonPiece &piece, QString &error)
{
    // A document must be an object or an array: parse the piece as the one
    // element of an array.
    QByteArray wrapped;
    wrapped.reserve(piece.text.size() + 2);
    wrapped.append('[').append(piece.text).append(']');
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(wrapped, &parseError);
    // A piece such as 1,2 is valid once wrapped but yields two elements, so the count is checked
    // too.
    if (parseError.error != QJsonParseError::NoError || document.array().size() != 1) {
        // One is taken off for the added bracket: an error at 3 in the wrapped text of a piece at
        // offset 40 is reported at 42.
        error = QStringLiteral("at offset %1: %2")
                    .arg(piece.offset + std::max(0, parseError.offset - 1))
                    .arg(parseError.error != QJsonParseError::NoError
                             ? parseError.errorString()
                             : QStringLiteral("one value was expected"));
        return std::nullopt;
    }
    return document.array().first();
}

} // namespace locksim
