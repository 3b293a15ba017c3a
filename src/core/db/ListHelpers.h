#pragma once

// Helpers that run a complete query given by the caller and add one entry
// per result row to a list: a combo box, a report list, or a list of row
// records. They follow the rules of DbHelpers.h (disabled while the state
// is Unusable, database lock, outcome recorded) and return true when the
// query ran. Rows already added stay when a later fetch fails. A column that
// is null, or that the query does not have, reads as 0 or empty text.
//
// Where a helper takes a width, result column 1 is an integer written
// zero-padded to that many digits.

#include "core/db/ComboSink.h"
#include "core/db/ReportSink.h"

#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

// Row record of ReadRows: integer column 1, text columns 2 and 3 (at most 20
// characters) and 4 (at most 2 characters).
struct RowRecord {
    std::int32_t column1 = 0;
    QString column2;
    QString column3;
    QString column4;
};

// Columns: id, name (40). Text: "<id>  <name>".
bool FillIdNameCombo(ComboSink &sink, std::string_view query, int width);
// Columns: id, text (20), text (20), number. Texts: "<id>", "<2> <3>", "%02d".
bool FillPersonList(ReportSink &sink, std::string_view query, int width);
// Columns: user id, first name, last name, group id, group name, access code,
// fingerprint data, card number. Texts: "<id>", "<first> <last>",
// "[%02d]  <group name>", "FP"/"Card"/"", "Y"/"N" (at least one 800-byte
// record after the 4-byte count), card number.
bool FillUserList(ReportSink &sink, std::string_view query, int width);
// Columns: name, start MMDD, end MMDD. Texts: name, "MM/DD", "MM/DD".
bool FillHolidayList(ReportSink &sink, std::string_view query);
// Appends one record per row.
bool ReadRows(std::string_view query, std::vector<RowRecord> &rows);
