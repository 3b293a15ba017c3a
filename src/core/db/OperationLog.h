#pragma once

// The operation log: lines of text appended to one file per calendar day,
// log/MMDDlog.txt below the process's current folder (the lock download
// records there what it did with each user). The folder is never created:
// without it nothing is logged. Each call opens, writes and closes the file.
// User-interface thread.

#include <QByteArray>
#include <QDate>
#include <QString>

// "log/MMDDlog.txt" for the date.
QString LogFilePath(const QDate &date);

// The line's bytes: the text as UTF-8, then CR LF, at most 1023 bytes in
// all; a longer text is cut at a character boundary so the line still ends
// in CR LF.
QByteArray LogLineBytes(const QString &text);

// Appends the line to today's file (today by localNow()); no result, no
// message when the file cannot be opened.
void AppendLogLine(const QString &text);
