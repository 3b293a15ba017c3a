#pragma once

// What vigilo-cli writes: lines to standard output and standard error, the
// aligned columns of a listing, one JSON document, and the progress line,
// which only a terminal sees.

#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <vector>

void writeOut(const QString &line);
void writeError(const QString &line);
void writeJson(const QJsonValue &document);

// The rows under their titles, each column as wide as its widest text.
void writeTable(const QStringList &titles, const std::vector<QStringList> &rows);

// "User 12 of 625 [#####     ]" on standard error, rewritten in place, when
// standard error is a terminal; nothing otherwise. The next line written
// ends it.
void showProgress(const QString &text, int done, int total);
