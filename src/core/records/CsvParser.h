#pragma once

// Reading comma-separated text as the reports write it and as other
// programs do: fields separated by commas, records ended by CR LF or LF, a
// field in double quotes may hold commas, line breaks and doubled quotes.
// A quote inside an unquoted field, text after a closing quote and a quote
// left open are errors. Empty lines are passed over. Pure function, any
// thread.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

struct CsvRecord {
    int line = 0; // where the record starts, from 1
    QStringList fields;
};

struct CsvParse {
    std::vector<CsvRecord> records;
    QString error; // empty when the whole text was read
    int errorLine = 0;
};

CsvParse ParseCsv(QStringView text);
