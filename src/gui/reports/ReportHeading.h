#pragma once

// What a printed report names above its table on every page: the title,
// centred in the band above the table, and the audit's period. The band
// below the title holds the print time at its left end and the period at
// its right end, or, for a report without a period, the print time alone
// at its right end.

#include <QString>

#include <optional>

struct ReportHeading {
    QString title;
    std::optional<QString> period;
};
