/*
 * Runs a short Python script that prints the CSV records as a JSON array of arrays, then turns
 * that output into string lists.
 */
#include "support/PythonCsv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace
{

// Strict decoding makes bytes that are not UTF-8 raise an error, so Python exits with a nonzero
// code and the caller gets nothing.
const char *const kReader = R"(import csv, json, sys
with open(sys.argv[1], newline='', encoding='utf-8', errors='strict') as f:
    json.dump(list(csv.reader(f)), sys.stdout)
)";

} // namespace

std::optional<std::vector<QStringList>> ReadCsvWithPython(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral(VIGILO_PYTHON3),
                 {QStringLiteral("-c"), QString::fromLatin1(kReader), path});
    // waitForFinished() is also false when Python could not be started.
    if (!python.waitForFinished(30000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        qWarning("python3 csv reader: %s", python.readAllStandardError().constData());
        return std::nullopt;
    }
    std::vector<QStringList> records;
    for (const QJsonValue &record :
         QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue &field : record.toArray())
            fields.append(field.toString());
        records.push_back(fields);
    }
    return records;
}
