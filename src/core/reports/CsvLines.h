#pragma once

// The lines of the two comma-separated reports, in UTF-8 with CR LF line
// ends: the audit trail (date, time, user ID, name, mode, type, result) and
// the user list (user ID, name, group number, type, FP, card number). Every
// field is cut to 49 characters (code points, so no UTF-8 sequence is cut).
// A field that holds a comma, a double quote or a line break is quoted,
// with its quotes doubled, so that it keeps its place in the line; every
// other field is written as it stands.

#include <QByteArray>
#include <QStringList>

enum class CsvReport { AuditTrail, UserList };

inline constexpr int kCsvFieldLimit = 49;

// The header line of the report, CR LF included.
QByteArray CsvHeader(CsvReport report);
// The most bytes one line takes: seven fields of 49 code points of four
// bytes, quoted, their commas and CR LF.
inline constexpr qsizetype kCsvLineBytes = 7 * (4 * kCsvFieldLimit + 3) + 2;

// Puts the line of one list row (its cells in column order; missing cells
// are empty), CR LF included, at out, which has room for kCsvLineBytes;
// returns the end of the line.
char *PutCsvLine(char *out, CsvReport report, const QStringList &cells);
