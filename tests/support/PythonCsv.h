#pragma once

// A comma-separated file as a real CSV reader sees it: Python's csv module
// reads the file (UTF-8, newline handling left to the reader, as its
// documentation asks) and hands back the records, one list of fields each.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The records, or nothing when python3 failed (its error goes to the log).
std::optional<std::vector<QStringList>> ReadCsvWithPython(const QString &path);
