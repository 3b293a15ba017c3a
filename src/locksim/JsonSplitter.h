#pragma once

// Splits a JSON text into the members of its top-level object, and a JSON
// array into its elements, without building a document of the whole text:
// the state file of a full lock is several megabytes, and a document of it
// would take several times that in memory. Each piece is then parsed on its
// own (parseJsonValue). The splitter checks only the structure it walks
// (strings, brackets, colons, commas); the pieces' content is checked when
// they are parsed. Free functions without state of their own.

#include <QByteArrayView>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <vector>

namespace locksim
{

struct JsonPiece {
    QByteArrayView text;
    qsizetype offset = 0; // of the piece in the whole text
};

struct JsonMember {
    QString key;
    JsonPiece value;
};

// Members of the object that the whole text is, in order.
std::optional<std::vector<JsonMember>> splitJsonObject(QByteArrayView text, QString &error);

// Elements of an array piece, in order.
std::optional<std::vector<JsonPiece>> splitJsonArray(const JsonPiece &array, QString &error);

// One piece as a JSON value; empty with a message when it is not valid JSON.
std::optional<QJsonValue> parseJsonValue(const JsonPiece &piece, QString &error);

} // namespace locksim
